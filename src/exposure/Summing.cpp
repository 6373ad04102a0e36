// The summing procedures of the query: each bet row of the kind credits its amount to every
// combination (二星, 三星, 四星, 全車, 天二, 天三) or number (特別號, 台號, 台三, 反轉) it
// holds, in the order the engine's expansion lists them. A combination's key is its
// two-digit numbers joined by "-", ascending, except that the sky kinds keep the sky number
// first; such keys reach the book packed (PackedKey.h), any other key as its text.
#include "exposure/Summing.h"

#include <QVarLengthArray>

#include <algorithm>

#include "core/Numbers.h"
#include "engine/Expansion.h"
#include "engine/ExpansionReading.h"
#include "exposure/PackedKey.h"

namespace tovak::exposure {

namespace {

using Expander = Result<engine::ColumnTallies> (*)(engine::EngineState&, const QString&, int);

// The members of the combination family differ only in these columns.
struct ComboMember {
  ExposureKind kind;
  Expander expand;
  engine::ComboList engine::EngineState::*list;
  bool ascending;  // numbers of the key by value; the sky kinds keep the head first
};

constexpr ComboMember Members[] = {
    {ExposureKind::TwoStar, engine::ExpandTwoStarCombinations, &engine::EngineState::TwoStarComboList, true},
    {ExposureKind::FullCar, engine::ExpandTwoStarCombinations, &engine::EngineState::TwoStarComboList, true},
    {ExposureKind::ThreeStar, engine::ExpandThreeStarCombinations, &engine::EngineState::ThreeStarComboList, true},
    {ExposureKind::FourStar, engine::ExpandFourStarCombinations, &engine::EngineState::FourStarComboList, true},
    {ExposureKind::SkyTwo, engine::ExpandSkyTwoCombinations, &engine::EngineState::TwoStarComboList, false},
    {ExposureKind::SkyThree, engine::ExpandSkyThreeCombinations, &engine::EngineState::ThreeStarComboList, false},
};

const ComboMember* memberOf(ExposureKind k) {
  for (const ComboMember& m : Members)
    if (m.kind == k) return &m;
  return nullptr;
}

const QString FullCarMark = QStringLiteral("車");
const QString MixedStyle = QStringLiteral("連柱碰");

// A 連柱碰 bet is stored as two "X" parts; its triples are two numbers of the first part
// with one of the second, as its prize rule pays them.
bool isMixedTriple(ExposureKind k, const BetRow& row) {
  return k == ExposureKind::ThreeStar && row.style == MixedStyle && row.text.count(QLatin1Char('X')) == 1;
}

// Two-digit numbers read straight from the key; anything else the lenient way.
double partValue(QStringView part) {
  int v = 0;
  for (QChar c : part) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return NumericValue(part.toString());
    v = v * 10 + (c.unicode() - '0');
  }
  return part.isEmpty() ? 0 : v;
}

// The engine writes split-form keys with ","; the others with "-". The key's buffer is
// reused from one combination to the next.
void sortedKey(QStringView element, QString& key) {
  QVarLengthArray<QStringView, 8> parts;
  QVarLengthArray<double, 8> values;
  qsizetype start = 0;
  for (qsizetype i = 0; i <= element.size(); ++i) {
    if (i == element.size() || element[i] == QLatin1Char('-') || element[i] == QLatin1Char(',')) {
      QStringView part = element.mid(start, i - start);
      const double v = partValue(part);
      // Insertion keeps equal values in text order.
      qsizetype at = parts.size();
      parts.push_back(part);
      values.push_back(v);
      while (at > 0 && values[at - 1] > v) {
        parts[at] = parts[at - 1];
        values[at] = values[at - 1];
        --at;
      }
      parts[at] = part;
      values[at] = v;
      start = i + 1;
    }
  }
  key.resize(0);
  for (qsizetype i = 0; i < parts.size(); ++i) {
    if (i) key += QLatin1Char('-');
    key += parts[i];
  }
}

// The packed key of a combination of two-digit numbers, its numbers in ascending order
// when asked (the sky kinds keep the head first and their "," keys as text); 0 otherwise.
PackedKey packedCombination(QStringView element, bool ascending) {
  int values[PackedKeyMaxNumbers];
  int count = 0;
  if (!ReadTwoDigitParts(element, ascending ? u"-," : u"-", values, count)) return 0;
  if (count < 0 || count > PackedKeyMaxNumbers) return 0;
  // At most eight numbers: an insertion sort (std::sort here draws a false array-bounds
  // warning from GCC at -O3).
  if (ascending)
    for (int i = 1; i < count; ++i)
      for (int j = i; j > 0 && values[j - 1] > values[j]; --j) std::swap(values[j - 1], values[j]);
  return PackNumbers(values, count);
}

double comboAmount(ExposureKind kind, const BetRow& row) {
  if (kind == ExposureKind::TwoStar || kind == ExposureKind::FullCar)
    return row.text.contains(FullCarMark) ? row.amount(ExposureKind::FullCar) : row.amount(ExposureKind::TwoStar);
  return row.amount(kind);
}

// Per-number 全車: each number of the text is a key; 車 never is, and 全, 單, 雙 stand for
// the game's numbers.
void sumFullCarPerNumber(const std::vector<BetRow>& rows, int q, engine::EngineState& engine, ExposureBook& book) {
  const int d = kindDecimals(ExposureKind::FullCar);
  std::vector<QString> numbers;
  for (const BetRow& row : rows) {
    const QString label = SourceLabel(row.name, row.page);
    numbers.clear();
    for (QStringView part : QStringView(row.text).split(QLatin1Char('X'))) {
      QString items;
      for (QStringView item : part.split(QLatin1Char(','))) {
        if (item.trimmed() == FullCarMark || item.trimmed().isEmpty()) continue;
        if (!items.isEmpty()) items += QLatin1Char(',');
        items += item;
      }
      if (items.isEmpty()) continue;
      engine::appendPartNumbers(engine, items, items, q, engine::WordRule::FullCar, numbers);
    }
    for (const QString& n : numbers) book.CreditExposure(n, row.amount(ExposureKind::FullCar), label, d);
  }
}

}  // namespace

void SumCombinations(ExposureKind kind, const std::vector<BetRow>& rows, int q, bool perNumber,
                     engine::EngineState& engine, ExposureBook& book) {
  const ComboMember* member = memberOf(kind);
  if (!member) return;
  if (kind == ExposureKind::FullCar && perNumber) return sumFullCarPerNumber(rows, q, engine, book);
  const int d = kindDecimals(kind);
  QString key;
  std::vector<PackedKey> packed;
  for (const BetRow& row : rows) {
    const engine::ComboList* list = &(engine.*(member->list));
    // A failing expansion leaves what it wrote; those keys are credited like any others.
    if (isMixedTriple(kind, row)) {
      QString split = row.text;
      split.replace(QLatin1Char('X'), QLatin1Char('-'));
      (void)engine::ExpandThreeStarSplit(engine, split, q);
    } else {
      (void)member->expand(engine, row.text, q);
    }
    const double amount = comboAmount(kind, row);
    const QString label = SourceLabel(row.name, row.page);
    const qint32 labelId = book.labelId(label);
    // Keys of two-digit numbers are credited in runs; any other key in its turn.
    packed.clear();
    const auto creditPacked = [&] {
      book.CreditExposures(packed.data(), packed.size(), amount, labelId, d);
      packed.clear();
    };
    for (qsizetype i = 1; i <= list->count(); ++i) {
      if (const PackedKey k = packedCombination(list->key(i), member->ascending)) {
        packed.push_back(k);
        continue;
      }
      creditPacked();
      if (member->ascending)
        sortedKey(list->key(i), key);
      else {
        key.resize(0);
        key += list->key(i);
      }
      book.CreditExposure(key, amount, label, d);
    }
    creditPacked();
  }
}

void SumNumbers(ExposureKind kind, const std::vector<BetRow>& rows, ExposureBook& book) {
  struct Reading {
    ExposureKind kind;
    int width;  // 0: the whole text is the one key
  };
  static constexpr Reading Readings[] = {{ExposureKind::Special, 2},
                                         {ExposureKind::TaiNumber, 2},
                                         {ExposureKind::TaiThree, 3},
                                         {ExposureKind::Reverse, 0}};
  const Reading* reading = nullptr;
  for (const Reading& r : Readings)
    if (r.kind == kind) reading = &r;
  if (!reading) return;
  const int d = kindDecimals(kind);
  for (const BetRow& row : rows) {
    const QString label = SourceLabel(row.name, row.page);
    if (reading->width == 0) {
      book.CreditExposure(row.text, row.reverseCount, label, d);
      continue;
    }
    const double amount = row.amount(kind);
    const int stride = reading->width + 1;
    for (qsizetype p = 0; p < row.text.size(); p += stride)
      book.CreditExposure(row.text.mid(p, reading->width), amount, label, d);
  }
}

void SumKind(ExposureKind kind, const std::vector<BetRow>& rows, int q, bool perNumber, engine::EngineState& engine,
             ExposureBook& book) {
  if (isCombinationKind(kind))
    SumCombinations(kind, rows, q, perNumber, engine, book);
  else
    SumNumbers(kind, rows, book);
}

}  // namespace tovak::exposure
