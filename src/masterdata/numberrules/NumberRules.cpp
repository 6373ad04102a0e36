/*
 * Loads, prepares, checks and stores the number rules of the kinds in RuleKind, with one set of
 * functions driven by the column list of each kind. A rule travels as a RuleRow, a map from column
 * name to value, in which typed input is still text. The writing functions first run the checks,
 * which may fill empty rises in the row, then open a transaction, and bound turns each value into
 * the type of its column just before it reaches the database. Creating and deleting a rule also
 * store the pending edits of other rules in the same transaction, so all of it is kept or none.
 */
#include "masterdata/numberrules/NumberRules.h"

#include "core/Numbers.h"
#include "core/RocDate.h"
#include "core/RuleNumberList.h"
#include "db/Dialect.h"
#include "db/Query.h"
#include "db/RowChanges.h"
#include "db/TypedText.h"
#include "masterdata/numberrules/RuleCustomers.h"

namespace tovak::masterdata {

namespace {

QString q(const QString& identifier) { return db::Dialect::quote(identifier); }
QString col(const char* name) { return QString::fromUtf8(name); }

const QString kSerial = QStringLiteral("序號");
const QString kConfirm = QStringLiteral("確認資料");

// Columns stored as numbers, and those stored as flags; the rest are texts.
bool isNumberColumn(RuleKind kind, const QString& c) {
  // 順序 is a number in every kind; the amounts are numbers only for Reduction. The rises and prices
  // of the other kinds are therefore bound as text.
  if (c == QStringLiteral("順序")) return true;
  if (kind != RuleKind::Reduction) return false;
  static const QStringList n = {col("二星"), col("三星"), col("四星"), col("二碰"), col("三碰"), col("四碰")};
  return n.contains(c);
}
bool isFlagColumn(RuleKind kind, const QString& c) {
  static const QStringList f = {col("二柱"), col("三柱"), col("四柱"), col("單顆降倍")};
  return kind == RuleKind::Reduction && f.contains(c);
}

// Gives a row value the type its column is stored as. Both the value read and the value wanted
// pass through here, so a typed " 48 " in 二碰 and a loaded 48 both come out as the double 48.
QVariant bound(RuleKind kind, const QString& c, const QVariant& v) {
  if (isFlagColumn(kind, c)) return v.toBool();
  if (isNumberColumn(kind, c)) {
    const QString t = v.toString().trimmed();
    // An emptied number box becomes a typed null, which keeps "no value" apart from 0.
    if (t.isEmpty()) return QVariant(QMetaType(QMetaType::Double));
    // toInt gives 0 for text that is not a whole number, so the row to be written must have passed
    // checkAmounts first.
    return c == QStringLiteral("順序") ? QVariant(t.toInt()) : QVariant(TypedNumber(t).value_or(0.0));
  }
  // Texts are never null: the rise columns of 碰漲 and 特別號漲 take none.
  const QString text = v.toString();
  return text.isNull() ? QStringLiteral("") : text;
}

// The columns a rule screen writes: all but 序號 and 單顆降倍, which keeps its default.
QStringList writtenColumns(RuleKind kind) {
  QStringList out;
  for (const QString& c : ruleColumns(kind))
    if (c != kSerial && c != QStringLiteral("單顆降倍")) out << c;
  return out;
}

Result<bool> tableExists(db::Database& db, const QString& table) {
  // SQLite and PostgreSQL keep their catalogues in different places. On the server only the
  // current schema counts, so a table of the same name in another schema is not taken for this
  // one.
  const QString sql = db.isEmbedded()
                          ? QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = ?")
                          : QStringLiteral(
                                "SELECT COUNT(*) FROM information_schema.tables "
                                "WHERE table_name = ? AND table_schema = current_schema()");
  auto v = db::scalar(db, sql, {table});
  if (!v) return v.error();
  return v->toInt() > 0;
}

}  // namespace

// Pairs each amount column with the label of its box. The same list decides which columns
// checkAmounts tests, which ones fillEmptyRises fills and how checkRuleTexts names a column, so a
// box added here takes part in all three.
std::vector<AmountBox> ruleAmountBoxes(RuleKind kind) {
  const std::vector<std::pair<const char*, const char*>> boxes =
      [&]() -> std::vector<std::pair<const char*, const char*>> {
    switch (kind) {
      case RuleKind::Reduction:
        return {{"二星", "二星賠率"}, {"三星", "三星賠率"}, {"四星", "四星賠率"},
                {"二碰", "二碰"},     {"三碰", "三碰"},     {"四碰", "四碰"}};
      case RuleKind::ComboRise:
        return {{"漲價2", "二星漲價"}, {"漲價3", "三星漲價"}, {"漲價4", "四星漲價"}};
      case RuleKind::SpecialRise:
        return {{"漲價", "漲價"}};
      case RuleKind::CarRise:
        return {{"漲價", "漲價"}, {"固定價", "固定價"}};
    }
    return {};
  }();
  std::vector<AmountBox> out;
  out.reserve(boxes.size());
  for (const auto& [c, l] : boxes) out.push_back({col(c), col(l)});
  return out;
}

Result<std::vector<RuleRow>> loadRules(db::Database& db, RuleKind kind, const QString& game, RuleOrder order) {
  // The SELECT list follows ruleColumns, and the reading loop below relies on that same order to
  // match value i to its column name.
  QStringList cols;
  for (const QString& c : ruleColumns(kind)) cols << q(c);
  // A rule with no 順序 comes first on both profiles (PostgreSQL would put it last).
  const QString by =
      order == RuleOrder::BySerial
          ? q(kSerial)
          : QStringLiteral("CASE WHEN %1 IS NULL THEN 0 ELSE 1 END, %1, %2").arg(q(col("順序")), q(kSerial));
  const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %4")
                          .arg(cols.join(QStringLiteral(", ")), q(ruleTableName(kind)), q(col("種類")), by);
  auto r = db::exec(db, sql, {game});
  if (!r) return r.error();
  std::vector<RuleRow> rows;
  while (r->next()) {
    RuleRow row;
    for (int i = 0; i < ruleColumns(kind).size(); ++i) row.insert(ruleColumns(kind).at(i), r->value(i));
    rows.push_back(row);
  }
  return rows;
}

// Chooses between two scales of default rates: whole for the embedded database or a host whose
// name contains one of the fragments, otherwise a hundredth of that (520 against 5.20). The order
// is 二星, 三星, 四星, as newRule expects.
QStringList defaultReductionRates(db::Database& db, const QStringList& wholeRateHosts) {
  bool whole = db.isEmbedded();
  const QString host = db.handle().hostName();
  // Every string contains the empty string, so without the isEmpty test one blank fragment would
  // select the whole rates for any host.
  for (const QString& fragment : wholeRateHosts)
    if (!fragment.isEmpty() && host.contains(fragment, Qt::CaseSensitive)) whole = true;
  if (whole) return {QStringLiteral("52"), QStringLiteral("520"), QStringLiteral("6000")};
  return {QStringLiteral("0.52"), QStringLiteral("5.20"), QStringLiteral("60.00")};
}

RuleRow newRule(RuleKind kind, const QDate& today, const QStringList& reductionRates) {
  RuleRow row;
  // Each column gets an entry, even if invalid, so the row has the same keys as one from
  // loadRules.
  for (const QString& c : ruleColumns(kind)) row.insert(c, QVariant());
  row[col("生效日期")] = RocDate(today);
  row[col("失效日期")] = RocDate(today);
  if (kind == RuleKind::Reduction) {
    const char* rates[] = {"二星", "三星", "四星"};
    // With fewer than three rates given, the remaining rate columns stay unset.
    for (int i = 0; i < 3 && i < reductionRates.size(); ++i) row[col(rates[i])] = reductionRates[i];
    row[col("二碰")] = QStringLiteral("48");
    row[col("三碰")] = QStringLiteral("126");
    row[col("四碰")] = QStringLiteral("221");
    for (const char* f : {"二柱", "三柱", "四柱"}) row[col(f)] = false;
  }
  return row;
}

namespace {
// Takes off one comma at most: "05,12," becomes "05,12".
QString withoutClosingComma(const QString& text) {
  return text.endsWith(QLatin1Char(',')) ? text.left(text.size() - 1) : text;
}
bool takesOthers(RuleKind kind) { return kind == RuleKind::Reduction || kind == RuleKind::ComboRise; }
}  // namespace

// For ComboRise "05,12," becomes "05,12,其餘"; for the kinds without 其餘 it becomes "05,12".
// Reduction keeps the typed text unchanged and appends to it.
QString confirmedNumbers(RuleKind kind, const QString& numberText) {
  const QString numbers = kind == RuleKind::Reduction ? numberText : withoutClosingComma(numberText);
  return takesOthers(kind) ? numbers + QStringLiteral(",其餘") : numbers;
}

// Builds the 號碼 text of an existing rule from the pad. Unlike confirmedNumbers, it adds 其餘 only
// when asked, and for Reduction it needs the stored text as well.
QString updatedNumbers(RuleKind kind, const QString& numberText, bool addOthers, const QString& stored) {
  if (!takesOthers(kind)) return withoutClosingComma(numberText);
  RuleNumberList list = RuleNumberList::parse(numberText);
  if (kind == RuleKind::Reduction) {
    QStringList items = list.items();
    const RuleNumberList before = RuleNumberList::parse(stored);
    // Only stored items joined with "+" are carried over; a plain stored number that is no longer
    // in the typed text is dropped. With "07" typed over a stored "05,01+02", the joined text is
    // "07,01+02".
    for (const QString& item : before.items())
      if (item.contains(QLatin1Char('+'))) items << item;
    list = RuleNumberList::parse(items.join(QLatin1Char(',')));
  }
  // Set after the Reduction branch, because that branch replaces the list with a newly parsed one.
  list.setOthers(addOthers);
  // An empty pad with 其餘 stores ",其餘", as the screens always did.
  if (addOthers && list.items().isEmpty()) return QStringLiteral(",其餘");
  return list.text();
}

// Changes the row in place: rises of "5", "" and "" become "5", "0" and "0", while three empty
// ones are refused. Blanks count as empty, and so does a column missing from the row. Other kinds
// pass untouched.
Status fillEmptyRises(RuleKind kind, RuleRow& row) {
  if (kind != RuleKind::ComboRise) return {};
  const auto boxes = ruleAmountBoxes(kind);
  bool allEmpty = true;
  for (const auto& b : boxes) allEmpty = allEmpty && row.value(b.column).toString().trimmed().isEmpty();
  if (allEmpty) return Error{QStringLiteral("未輸入漲價金額"), kConfirm};
  for (const auto& b : boxes)
    if (row.value(b.column).toString().trimmed().isEmpty()) row[b.column] = QStringLiteral("0");
  return {};
}

namespace {
// The longest bounded text a server column holds: no list of numbers needs more.
constexpr int NumberListLimit = 4000;

// A number list holds two-digit numbers, "," and "+" between them and "其餘"; nothing else
// (no tabs or line breaks, though its column is a memo).
Status checkNumberList(const QString& text) {
  const QString field = col("號碼");
  if (text.size() > NumberListLimit)
    return Error{QStringLiteral("「%1」最多 %2 個字,未儲存任何資料").arg(field).arg(NumberListLimit),
                 QStringLiteral("訊息"), Icon::Exclamation};
  // The word is removed as a whole first, so the loop can refuse every other character, including
  // 其 or 餘 standing alone. An empty text passes, which is why createRule tests for that itself.
  QString rest = text;
  rest.remove(QStringLiteral("其餘"));
  for (const QChar c : rest)
    if ((c < QLatin1Char('0') || c > QLatin1Char('9')) && c != QLatin1Char(',') && c != QLatin1Char('+'))
      return Error{QStringLiteral("「%1」只可以有號碼、「,」、「+」及「其餘」,未儲存任何資料").arg(field),
                   QStringLiteral("訊息"), Icon::Exclamation};
  return {};
}

// Every typed text of the row, named as its box is labelled.
Status checkRuleTexts(RuleKind kind, const RuleRow& row) {
  // The number list of a new rule is still unset at this point and is passed over; createRule
  // checks the typed text separately.
  if (const QVariant numbers = row.value(col("號碼")); numbers.typeId() == QMetaType::QString)
    if (auto s = checkNumberList(numbers.toString()); !s) return s;
  std::vector<db::TypedText> texts;
  const auto boxes = ruleAmountBoxes(kind);
  for (const QString& c : ruleColumns(kind)) {
    const QVariant v = row.value(c);
    // Flags, loaded numbers and unset columns are not strings and have no typed text to check.
    if (c == kSerial || v.typeId() != QMetaType::QString) continue;
    QString label;
    for (const auto& b : boxes)
      if (b.column == c) label = b.label;
    texts.push_back({c, v.toString(), label});
  }
  return db::checkTypedTexts(ruleTableName(kind), texts);
}
}  // namespace

// Checks one row before it is written, and may change it, since fillEmptyRises puts "0" into empty
// rises. Callers that keep the row see those zeros.
Status checkAmounts(RuleKind kind, RuleRow& row) {
  if (auto s = checkRuleTexts(kind, row); !s) return s;
  if (auto s = fillEmptyRises(kind, row); !s) return s;
  const auto boxes = ruleAmountBoxes(kind);
  for (const auto& b : boxes) {
    // No rate, rise or price of a rule is below 0 (the bounds are the database layer's).
    if (auto v = db::checkTypedNumber({ruleTableName(kind), b.column, b.label}, row.value(b.column).toString()); !v)
      return Error{v.error().message, kConfirm};
  }
  // An empty 順序 is allowed and is stored as null. "3" passes and "3.5" is refused; without this
  // test bound would turn "3.5" into 0.
  const QString sequence = row.value(col("順序")).toString().trimmed();
  bool whole = false;
  sequence.toInt(&whole);
  if (!sequence.isEmpty() && !whole) return Error{QStringLiteral("順序必須是整數"), kConfirm};
  return {};
}

namespace {
// Opens no transaction of its own: the callers hold one, so an error returned here leaves their
// commit undone. A rule that was not stored is only named in the result, and the loop goes on.
Result<QStringList> updateRules(db::Database& db, RuleKind kind, const std::vector<RuleChange>& rows) {
  const QStringList cols = writtenColumns(kind);
  QStringList skipped;
  for (const RuleChange& row : rows) {
    QVariantList read, wanted;
    for (const QString& c : cols) {
      // read and wanted are filled in the order of cols, so the three lists must stay the same
      // length and in step.
      read << bound(kind, c, row.read.value(c));
      wanted << bound(kind, c, row.now.value(c));
    }
    const QVariant serial = row.now.value(kSerial);
    auto stored = db::storeChangedColumns(db, ruleTableName(kind), {{kSerial}, {serial}, cols, read, wanted});
    if (!stored) return stored.error();
    if (!*stored) skipped << QStringLiteral("序號 %1").arg(serial.toString());
  }
  return skipped;
}

// Takes the rows by reference because the check may fill rises in them. It stops at the first
// refusal, when earlier rows may already have been filled.
Status checkEveryAmount(RuleKind kind, std::vector<RuleChange>& rows) {
  for (RuleChange& row : rows)
    if (auto s = checkAmounts(kind, row.now); !s) return s;
  return {};
}
}  // namespace

Result<RuleRow> createRule(db::Database& db, RuleKind kind, RuleRow row, const QString& numberText, const QString& game,
                           std::vector<RuleChange> otherEdits, QStringList* skipped) {
  // checkAmounts would fill the rises too, but calling this first reports missing rises ahead of a
  // missing number text.
  if (auto s = fillEmptyRises(kind, row); !s) return s.error();
  if (numberText.isEmpty()) return Error{QStringLiteral("未輸入號碼"), kConfirm};
  if (auto s = checkNumberList(numberText); !s) return s.error();
  if (auto s = checkAmounts(kind, row); !s) return s.error();
  if (auto s = checkEveryAmount(kind, otherEdits); !s) return s.error();
  // Set after the checks, so they see the number text as typed, without the 其餘 added here.
  row[col("號碼")] = confirmedNumbers(kind, numberText);
  row[col("種類")] = game;
  db::Transaction t(db);
  if (!t.started()) return t.startRefusal(QStringLiteral("無法開始交易"));
  // 無效 lists the parties as they stand now, not as the screen read them.
  auto parties = readRuleParties(db);
  if (!parties) return parties.error();
  row[col("無效")] = everyPartyList(*parties);
  // The null text becomes an empty one in bound, so the column does not receive NULL.
  row[col("有效")] = QString();
  const QStringList cols = writtenColumns(kind);
  QStringList names, marks;
  QVariantList values;
  // Names, placeholders and values grow together, one per column, which keeps each "?" matched to
  // its value.
  for (const QString& c : cols) {
    names << q(c);
    marks << QStringLiteral("?");
    values << bound(kind, c, row.value(c));
  }
  // The key comes back with the insert: another station may add a rule at the same time.
  const QString sql =
      QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4")
          .arg(q(ruleTableName(kind)), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")), q(kSerial));
  auto serial = db::scalar(db, sql, values);
  if (!serial) return serial.error();
  auto others = updateRules(db, kind, otherEdits);
  if (!others) return others.error();
  if (auto s = t.commit(); !s) return s.error();
  // The caller's list is touched only after the commit; on any refusal it keeps what it held.
  if (skipped) *skipped = *others;
  row[kSerial] = *serial;
  return row;
}

// Stores edits to existing rules in one transaction and gives the ones skipped. The rows are the
// caller's own, so rises filled with "0" by the check remain in them.
Result<QStringList> storeRules(db::Database& db, RuleKind kind, std::vector<RuleChange>& rows) {
  if (auto s = checkEveryAmount(kind, rows); !s) return s.error();
  db::Transaction t(db);
  if (!t.started()) return t.startRefusal(QStringLiteral("無法開始交易"));
  auto skipped = updateRules(db, kind, rows);
  if (!skipped) return skipped;
  if (auto s = t.commit(); !s) return s.error();
  return skipped;
}

// Deletes a rule with its companion rows, whose 編號 holds the rule's 序號, then stores the other
// pending edits. The edits are checked before the transaction starts, so a bad amount in another
// rule also prevents the deletion.
Result<QStringList> deleteRule(db::Database& db, RuleKind kind, const QVariant& serial,
                               std::vector<RuleChange> otherEdits) {
  if (auto s = checkEveryAmount(kind, otherEdits); !s) return s.error();
  db::Transaction t(db);
  if (!t.started()) return t.startRefusal(QStringLiteral("無法開始交易"));
  const QString companion = ruleCompanionTable(kind);
  // A kind without a companion table gives an empty name and goes straight to the rule itself.
  if (!companion.isEmpty()) {
    // Asked first: a failed statement would end a server transaction.
    auto exists = tableExists(db, companion);
    if (!exists) return exists.error();
    if (*exists) {
      auto s =
          db::execute(db, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(q(companion), q(col("編號"))), {serial});
      if (!s) return s.error();
    }
  }
  auto s =
      db::execute(db, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(q(ruleTableName(kind)), q(kSerial)), {serial});
  if (!s) return s.error();
  auto skipped = updateRules(db, kind, otherEdits);
  if (!skipped) return skipped;
  if (auto st = t.commit(); !st) return st.error();
  return skipped;
}

}  // namespace tovak::masterdata
