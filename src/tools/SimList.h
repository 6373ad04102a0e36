#pragma once
#include <QString>
#include <QStringList>

#include <vector>

namespace tovak::tools {

struct ListColumn {
  QString title;
  int widthTwips;
};

// One row of a simulator list: its own text, sub-items 1.. and the image index. The
// numeric value of each sub-item is kept beside its text, so that the search compares
// numbers without reading texts again.
struct ListRow {
  QString text;
  QStringList sub;          // sub[0] is sub-item 1
  std::vector<qint64> num;  // value of each sub-item, 0 for an empty one
  int image = 1;

  void setSub(int index, const QString& text, qint64 value);  // index 1..
  QString cell(int column) const;                             // 0 = the row's text
  qint64 value(int index) const;                              // sub-item index 1.., 0 when absent
};

// Back colours of the frequency lists by role.
enum class ListBack { Default, Known, Target, Later };

// A column list as the screens show it: columns, rows in their current order, back colour
// and the text sort that a column click or a tally switches on.
struct SimList {
  std::vector<ListColumn> columns;
  std::vector<ListRow> rows;
  ListBack back = ListBack::Default;
  bool sorted = false;
  int sortKey = 0;

  // Sorts ascending by the texts of one column and keeps that order for added rows.
  void sortBy(int column);
  // Puts the rows back in the kept order after rows were added.
  void keepOrder();
  // The row at 1-based position, or nullptr.
  const ListRow* at(qint64 position) const;
  ListRow* at(qint64 position);
};

// Ascending text order of the list control: rows with equal texts keep their order.
void sortRowsByText(std::vector<ListRow>& rows, int column);

// A box read as the number its text begins with (0 for none).
double boxValue(const QString& text);

}  // namespace tovak::tools
