/*
 * Holds list rows whose cell texts and numeric values are stored side by side, and keeps them in
 * text order once sortBy has chosen a column; before that keepOrder does nothing. Pointers from
 * at() point into rows, so adding or removing rows can invalidate them, and a sort changes which
 * row they show.
 */
#include "tools/SimList.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Numbers.h"

namespace tovak::tools {

void ListRow::setSub(int index, const QString& t, qint64 v) {
  while (sub.size() < index) sub.append(QString());
  // Texts and values grow together; index must be at least 1.
  if (static_cast<int>(num.size()) < index) num.resize(index, 0);
  sub[index - 1] = t;
  num[index - 1] = v;
}

QString ListRow::cell(int column) const {
  if (column == 0) return text;
  return column - 1 < sub.size() ? sub[column - 1] : QString();
}

qint64 ListRow::value(int index) const {
  return index >= 1 && index <= static_cast<int>(num.size()) ? num[index - 1] : 0;
}

void sortRowsByText(std::vector<ListRow>& rows, int column) {
  std::stable_sort(rows.begin(), rows.end(), [column](const ListRow& a, const ListRow& b) {
    // Texts compare as texts: "10" comes before "9" unless numbers are padded.
    return QString::compare(a.cell(column), b.cell(column), Qt::CaseInsensitive) < 0;
  });
}

void SimList::sortBy(int column) {
  sortKey = column;
  sorted = true;
  sortRowsByText(rows, column);
}

void SimList::keepOrder() {
  if (sorted) sortRowsByText(rows, sortKey);
}

const ListRow* SimList::at(qint64 position) const {
  return position >= 1 && position <= static_cast<qint64>(rows.size()) ? &rows[position - 1] : nullptr;
}

ListRow* SimList::at(qint64 position) {
  return position >= 1 && position <= static_cast<qint64>(rows.size()) ? &rows[position - 1] : nullptr;
}

double boxValue(const QString& text) { return NumericValue(text); }

}  // namespace tovak::tools
