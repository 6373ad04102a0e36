/*
 * Loads, checks, inserts, updates and deletes the parties in 客戶資料, and reads the rate and price
 * tables the customer screen offers. Every store passes through checkRecord, and editedColumns
 * turns a record into columns and values for both insert and update. A store runs in one
 * transaction, so the party, its rows in the bet and ledger tables and the rule lists change
 * together. Record arrays are matched to columns purely by position, in the order given by
 * priceColumns and rateChoiceColumns.
 */
#include "masterdata/Customers.h"

#include <QSqlError>
#include <QSqlQuery>

#include <cmath>

#include "core/CustomerGroupList.h"
#include "core/Numbers.h"
#include "core/PasswordHash.h"
#include "db/Dialect.h"
#include "db/Query.h"
#include "db/RowChanges.h"
#include "db/TypedText.h"
#include "masterdata/RuleExclusions.h"

namespace tovak::masterdata {
namespace {

const QString Table = QStringLiteral("\"客戶資料\"");

// NULL becomes an empty text while a stored 0 becomes "0", so the two stay distinct on screen.
// Fifteen significant digits hide binary noise: 0.30000000000000004 shows as "0.3".
QString numberText(const QVariant& v) {
  if (v.isNull()) return QString();
  return QString::number(v.toDouble(), 'g', 15);
}

// Codes, names and group names may not hold the separators of the stored lists.
Status checkSeparators(const CustomerRecord& r) {
  if (holdsListSeparator(r.code)) return Error{QStringLiteral("編號不可以有「,」或「;」"), MessageCaption, Icon::Stop};
  if (holdsListSeparator(r.name)) return Error{QStringLiteral("姓名不可以有「,」或「;」"), MessageCaption, Icon::Stop};
  return {};
}

// Whether a code or name is in use: by another 客戶資料 row, or by rows a deleted party left
// (bets, vouchers, ledger rows), which a party given it would take over. The columns: the
// party's, then those of 下注資料, 收付記錄 and 收付累計 that carry it.
Result<bool> heldElsewhere(db::Database& db, const std::array<const char*, 4>& columns, const QString& value,
                           const QVariant& self) {
  // The four counts are added, so a sum above 0 means the value is held somewhere. The first
  // counts other parties; the other three stop at the first row found and add at most 1 each,
  // which spares counting a long bet table. The bound values follow the order of the question
  // marks: value, self, then value three times. A null self is bound as -1, because comparing 序號
  // with NULL would match no row and hide a duplicate.
  auto n = db::scalar(db,
                      QStringLiteral("SELECT (SELECT COUNT(*) FROM %1 WHERE \"%2\" = ? AND \"序號\" <> ?) + "
                                     "(SELECT COUNT(*) FROM (SELECT 1 FROM \"下注資料\" WHERE \"%3\" = ? LIMIT 1) b) + "
                                     "(SELECT COUNT(*) FROM (SELECT 1 FROM \"收付記錄\" WHERE \"%4\" = ? LIMIT 1) v) + "
                                     "(SELECT COUNT(*) FROM (SELECT 1 FROM \"收付累計\" WHERE \"%5\" = ? LIMIT 1) l)")
                          .arg(Table, QString::fromUtf8(columns[0]), QString::fromUtf8(columns[1]),
                               QString::fromUtf8(columns[2]), QString::fromUtf8(columns[3])),
                      {value, self.isNull() ? QVariant(-1) : self, value, value, value});
  if (!n) return n.error();
  return n->toInt() > 0;
}

Result<bool> codeInUse(db::Database& db, const QString& code, const QVariant& self) {
  return heldElsewhere(db, {"編號", "客戶編號", "客戶代號", "原編號"}, code, self);
}

}  // namespace

Result<bool> nameInUse(db::Database& db, const QString& name, const QVariant& self) {
  return heldElsewhere(db, {"姓名", "客戶姓名", "客戶名稱", "原客戶"}, name, self);
}

namespace {

// Labels for messages, in the order of priceColumns and not of the screen's boxes: index 5 is 天二
// here, while box 5 on the screen is 台號.
const char* const PriceLabels[PriceCount] = {"二星", "三星", "四星", "全車",   "特別號",
                                             "天二", "天三", "台號", "特三尾", "反轉樂"};
// Same order as rateChoiceColumns and the lists of loadRateChoiceCodes; checkRateChoices uses one
// index for all three.
const char* const ChoiceLabels[4] = {"賠率表", "台號", "特三尾", "反轉樂翻天"};

// The typed fields of a party: the name, texts, separators, code and unit prices.
Status checkTypedFields(GameKind game, const CustomerRecord& r) {
  // The first failing check decides the message, and none of these needs the database. A code of
  // blanks only is refused as missing, although the text itself is not empty.
  if (r.name.isEmpty()) return Error{NameMissing, MessageCaption, Icon::Stop};
  if (auto s = db::checkTypedTexts(QStringLiteral("客戶資料"), {{QStringLiteral("編號"), r.code},
                                                                {QStringLiteral("姓名"), r.name},
                                                                {QStringLiteral("歸屬代理"), r.agent},
                                                                {QStringLiteral("群組"), r.groups},
                                                                {QStringLiteral("帳號"), r.account}});
      !s)
    return s;
  if (auto s = checkSeparators(r); !s) return s;
  if (r.code.trimmed().isEmpty()) return Error{QStringLiteral("尚未輸入編號"), MessageCaption, Icon::Stop};
  const QStringList columns = priceColumns(game);
  for (int i = 0; i < PriceCount; ++i)
    if (auto v = db::checkTypedNumber({QStringLiteral("客戶資料"), columns[i], QString::fromUtf8(PriceLabels[i])},
                                      r.prices[static_cast<size_t>(i)]);
        !v)
      return v.error();
  return {};
}

// Each rate choice the station changed names a listed rate table.
Status checkRateChoices(db::Database& db, GameKind game, const CustomerRecord& r, const CustomerRecord* read) {
  // An update that leaves all four choices alone skips the query, so a party whose rate table has
  // since been removed can still be stored for other edits.
  if (read && r.rateChoices == read->rateChoices) return {};
  auto listed = loadRateChoiceCodes(db, game);
  if (!listed) return listed.status();
  const CustomerRecord defaults = newCustomerRecord();
  for (size_t i = 0; i < r.rateChoices.size(); ++i) {
    const QString& c = r.rateChoices[i];
    // Each choice is judged on its own: an empty one passes, and so does one equal to what was
    // read. For a new party the comparison is with the default "1", which therefore passes even
    // when no table 1 is listed.
    if (c.isEmpty() || c == (read ? read->rateChoices[i] : defaults.rateChoices[i])) continue;
    const std::optional<double> n = TypedNumber(c);
    bool isListed = false;
    // Codes are compared as numbers, not as texts, so a different spelling of a listed number is
    // accepted. The value must be whole because choiceValue stores it as an int: 2.5 is refused
    // here instead of being cut to 2.
    for (const QString& code : (*listed)[i])
      if (n && *n == std::trunc(*n) && TypedNumber(code) == n) isListed = true;
    if (!isListed)
      return Error{
          QStringLiteral("「%1」須是列出的賠率表編號之一,「%2」不是").arg(QString::fromUtf8(ChoiceLabels[i]), c),
          MessageCaption, Icon::Stop};
  }
  return {};
}

// The code, the name and the 帳號 another party holds already.
Status checkNotTaken(db::Database& db, const CustomerRecord& r, const CustomerRecord* read) {
  // A party not yet stored has no 序號; -1 keeps the comparison in the 帳號 query below from being
  // against NULL, which would count nothing.
  const QVariant self = r.serial.isNull() ? QVariant(-1) : r.serial;
  if (!read || r.code != read->code) {
    auto code = codeInUse(db, r.code, self);
    if (!code) return code.status();
    if (*code) return Error{QStringLiteral("編號 %1 已有客戶使用").arg(r.code), MessageCaption, Icon::Stop};
  }
  if (!read || r.name != read->name) {
    auto name = nameInUse(db, r.name, self);
    if (!name) return name.status();
    if (*name) return Error{NameTaken, MessageCaption, Icon::Stop};
  }
  // Unlike the code and the name, a 帳號 is checked on every store, changed or not. Empty ones are
  // left out because several parties may have none, and the embedded profile does not store the
  // field.
  if (!r.account.isEmpty() && !db.isEmbedded()) {
    auto account =
        db::scalar(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE \"帳號\" = ? AND \"序號\" <> ?").arg(Table),
                   {r.account, self});
    if (!account) return account.status();
    if (account->toInt() > 0)
      return Error{QStringLiteral("帳號 %1 已有其他客戶使用").arg(r.account), MessageCaption, Icon::Stop};
  }
  return {};
}

// The checks every store of a party makes before it writes anything. read: the party as the
// station read it (null for a new one); a code, name or choice it did not change is not
// checked again.
Status checkRecord(db::Database& db, GameKind game, const CustomerRecord& r, const CustomerRecord* read = nullptr) {
  // The order goes from checks on the typed text alone to those that query the database, and the
  // first failure ends it. Callers run this inside their transaction, before the first write.
  if (auto s = checkTypedFields(game, r); !s) return s;
  if (auto s = checkRateChoices(db, game, r, read); !s) return s;
  return checkNotTaken(db, r, read);
}

// A cleared password stores none: the 帳號 then cannot log in until staff set one.
QVariant storedPassword(const QString& typed) {
  return typed.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(hashPassword(typed));
}

QVariant choiceValue(const QString& text) {
  // An empty choice becomes a null int, unlike an empty price, which editedColumns turns into 0. A
  // number is cut to an int, which loses nothing for a choice that passed the check against the
  // listed codes.
  const std::optional<double> n = TypedNumber(text);
  // A choice left as read may be anything stored; it is compared, not written.
  if (!n) return text.isEmpty() ? QVariant(QMetaType(QMetaType::Int)) : QVariant(text);
  return static_cast<int>(*n);
}

// Column names and values the screen edits for the game, in one order.
struct Assignments {
  QStringList columns;
  QVariantList values;
};

// The order and number of columns must depend only on the profile and on whether a password was
// typed, since updateRecord compares the results of two calls position by position. 姓名 is not
// among them: insertCustomer appends it, and an update does not write it.
Assignments editedColumns(db::Database& db, GameKind game, const CustomerRecord& r) {
  Assignments a;
  auto add = [&a](const QString& c, const QVariant& v) {
    a.columns << c;
    a.values << v;
  };
  add(QStringLiteral("編號"), r.code);
  add(QStringLiteral("類型"), r.type);
  add(QStringLiteral("歸屬代理"), r.agent);
  add(QStringLiteral("群組"), r.groups);
  add(QStringLiteral("降倍"), r.rateReduction);
  add(QStringLiteral("車漲"), r.fullCarRise);
  const QStringList choices = rateChoiceColumns(game);
  for (int i = 0; i < 4; ++i) add(choices[i], choiceValue(r.rateChoices[static_cast<size_t>(i)]));
  const QStringList prices = priceColumns(game);
  for (int i = 0; i < PriceCount; ++i) {
    const QString& p = r.prices[static_cast<size_t>(i)];
    // A blank price is stored as 0. Text that is no number is passed on unchanged, so that a value
    // left as read can still be compared with the stored one.
    add(prices[i], readNumber(p) ? QVariant(*readNumber(p)) : QVariant(p));
  }
  if (!db.isEmbedded()) {
    // An empty 帳號 is stored as no value, so it can never log in.
    add(QStringLiteral("帳號"), r.account.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(r.account));
    if (r.typedPassword) add(QStringLiteral("密碼"), storedPassword(*r.typedPassword));
  }
  return a;
}

}  // namespace

// Text of blanks only counts as empty and gives 0; nullopt means the text is not a number, so
// callers must test the result before using it.
std::optional<double> readNumber(const QString& text) {
  if (text.trimmed().isEmpty()) return 0.0;
  return TypedNumber(text);
}

CustomerRecord newCustomerRecord() {
  CustomerRecord r;
  r.rateChoices.fill(QStringLiteral("1"));
  return r;
}

Result<std::vector<CustomerRecord>> loadCustomers(db::Database& db, GameKind game, const QString& groupFilter) {
  // This list and the reads in the loop below are one contract: 3 identifying columns, 4 choices,
  // 10 prices, 7 single fields and 10 percentages, 34 in all. A column added or moved here must be
  // added or moved there too.
  QStringList cols{QStringLiteral("序號"), QStringLiteral("編號"), QStringLiteral("姓名")};
  cols << rateChoiceColumns(game) << priceColumns(game);
  cols << QStringLiteral("類型") << QStringLiteral("歸屬代理") << QStringLiteral("降倍") << QStringLiteral("車漲")
       << QStringLiteral("群組") << QStringLiteral("帳號") << QStringLiteral("密碼");
  cols << takePercentColumns();
  auto rows =
      db::execForwardOnly(db, QStringLiteral("SELECT %1 FROM %2 ORDER BY %3, \"序號\"")
                                  .arg(quotedList(cols), Table, db.dialect().byCodePoint(QStringLiteral("\"編號\""))));
  if (!rows) return rows.error();
  QSqlQuery* q = &*rows;
  const bool filtered = !groupFilter.isEmpty() && groupFilter != AllGroups;
  std::vector<CustomerRecord> out;
  while (q->next()) {
    // f walks the columns from left to right, so each read depends on those before it. The loops
    // over the arrays move it on by the array's size.
    int f = 0;
    CustomerRecord r;
    r.serial = q->value(f++);
    r.code = q->value(f++).toString();
    r.name = q->value(f++).toString();
    for (auto& c : r.rateChoices) c = numberText(q->value(f++));
    for (auto& p : r.prices) p = numberText(q->value(f++));
    r.type = q->value(f++).toString();
    r.agent = q->value(f++).toString();
    r.rateReduction = q->value(f++).toBool();
    r.fullCarRise = q->value(f++).toBool();
    r.groups = q->value(f++).toString();
    r.account = q->value(f++).toString();
    // Only the presence of a password is kept; the stored value itself does not enter the record.
    r.hasPassword = !q->value(f++).toString().isEmpty();
    for (auto& t : r.takePercents) t = q->value(f++).toDouble();
    // A literal substring test: "%" and "_" match only themselves.
    if (filtered && !r.groups.contains(groupFilter)) continue;
    out.push_back(std::move(r));
  }
  return out;
}

QStringList customerListHeaders(db::Profile profile) {
  // The 21 headings common to both profiles, followed by two that depend on the profile. Their
  // order must match customerListCells. Some headings occur twice, such as 台號, once for the
  // rate-table choice and once for the price.
  QStringList h{"編號", "姓名", "賠率", "台號", "特尾", "反轉", "二星",     "三星", "四星", "全車", "特號",
                "天二", "天三", "台號", "特尾", "反轉", "類型", "歸屬代理", "降倍", "車漲", "群組"};
  if (profile == db::Profile::Server)
    h << QStringLiteral("帳號") << QStringLiteral("密碼");
  else
    h << QStringLiteral("二星") << QStringLiteral("三星");
  return h;
}

QStringList customerExportHeaders(db::Profile profile) {
  QStringList h = customerListHeaders(profile);
  const QStringList choices{"賠率表", "台號賠率表", "特尾賠率表", "反轉賠率表"};
  // Positions 2 to 5 hold the four choices, right after 編號 and 姓名. Renaming them removes the
  // repeats with the price headings; in the embedded profile the last two, positions 21 and 22,
  // are renamed for the same reason.
  for (int i = 0; i < choices.size(); ++i) h[2 + i] = choices[i];
  if (profile != db::Profile::Server) {
    h[h.size() - 2] = QStringLiteral("二星吃單%");
    h[h.size() - 1] = QStringLiteral("三星吃單%");
  }
  return h;
}

QStringList customerListCells(const CustomerRecord& r, db::Profile profile) {
  // Builds 2 + 4 + 10 + 5 + 2 = 23 cells in the order of customerListHeaders. The two flags are
  // given as "1" and "0", and the percentages at index 0 and 1 are 二星 and 三星.
  QStringList c{r.code, r.name};
  for (const auto& v : r.rateChoices) c << v;
  for (const auto& v : r.prices) c << v;
  c << r.type << r.agent << (r.rateReduction ? QStringLiteral("1") : QStringLiteral("0"))
    << (r.fullCarRise ? QStringLiteral("1") : QStringLiteral("0")) << r.groups;
  if (profile == db::Profile::Server)
    c << r.account << (r.hasPassword ? PasswordMask : QString());
  else
    c << QString::number(r.takePercents[0]) << QString::number(r.takePercents[1]);
  return c;
}

Result<QVariant> insertCustomer(db::Database& db, GameKind game, const CustomerRecord& r) {
  Assignments a = editedColumns(db, game, r);
  // Adds the 11 columns an update does not write, and the values below must follow in the same
  // order. In the embedded profile this makes 20 + 11 = 31 columns, with as many question marks.
  a.columns << QStringLiteral("姓名") << takePercentColumns();
  a.values << r.name;
  for (double t : r.takePercents) a.values << t;
  QStringList marks;
  for (qsizetype i = 0; i < a.columns.size(); ++i) marks << QStringLiteral("?");

  // The lambda confines the transaction object, which is gone before the recheck below runs. Each
  // early return inside leaves without a commit.
  Result<QVariant> stored = [&]() -> Result<QVariant> {
    db::Transaction tx(db);
    if (!tx.started()) return tx.startRefusal(QStringLiteral("無法開始交易,客戶未存入"));
    // Checked under the write lock (SQLite): no other station stores the code meanwhile.
    if (auto s = checkRecord(db, game, r); !s) return s.error();
    if (auto s = db::execute(db,
                             QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                 .arg(Table, quotedList(a.columns), marks.join(QLatin1Char(','))),
                             a.values);
        !s)
      return s.error();
    // The new 序號 is looked up by code, which works in both profiles. The check above found the
    // code unused, so inside this transaction it identifies the row just inserted.
    auto serial = db::scalar(db, QStringLiteral("SELECT \"序號\" FROM %1 WHERE \"編號\" = ?").arg(Table), {r.code});
    if (!serial) return serial.error();
    if (auto s = AppendToRuleExclusions(db, r.code, r.name); !s) return s.error();
    if (auto s = tx.commit(); !s) return s.error();
    return *serial;
  }();
  // A lost connection is returned as it is, since a recheck would need that same connection.
  // Otherwise the checks run again: if one now fails, its message replaces the database's error;
  // if all pass, the original error is returned.
  if (stored || stored.error().connectionLost) return stored;
  // On the server a code or name stored by another station in the same moment meets the key:
  // said in words, as the check says it.
  if (auto s = checkRecord(db, game, r); !s) return s.error();
  return stored;
}

namespace {
// Writes the party's changed fields; false: another station changed one of them first.
Result<bool> updateRecord(db::Database& db, GameKind game, const CustomerChange& c) {
  // Both copies lose their typed password before the columns are built. Otherwise the list of the
  // edited version could hold 密碼 while the one as read did not, and the values would no longer
  // line up.
  CustomerRecord read = c.read, now = c.now;
  read.typedPassword.reset();
  const std::optional<QString> password = now.typedPassword;
  now.typedPassword.reset();
  const Assignments before = editedColumns(db, game, read);
  const Assignments after = editedColumns(db, game, now);
  auto stored =
      db::storeChangedColumns(db, QStringLiteral("客戶資料"),
                              {{QStringLiteral("序號")}, {c.now.serial}, after.columns, before.values, after.values});
  // The password is written only after the other fields were accepted. If another station changed
  // one of them first, the result is false and the typed password is not stored either.
  if (!stored || !*stored || !password || db.isEmbedded()) return stored;
  // A typed password replaces whatever is stored: it is never read back to compare.
  if (auto s = db::execute(db, QStringLiteral("UPDATE %1 SET \"密碼\" = ? WHERE \"序號\" = ?").arg(Table),
                           {storedPassword(*password), c.now.serial});
      !s)
    return s.error();
  return true;
}

}  // namespace

QString partyName(const QString& code, const QString& name) { return code + QLatin1Char(' ') + name; }

namespace {
// The party's rows and rule entries follow its new code, as a rename carries its name.
Status recodeRows(db::Database& db, const QString& code, const QString& newCode) {
  // These are the tables and columns codeInUse searches. Because a changed code is refused while
  // any of them holds it, moving the rows cannot mix them with those of another party.
  static const char* const tables[][2] = {{"下注資料", "客戶編號"}, {"收付記錄", "客戶代號"}, {"收付累計", "原編號"}};
  for (const auto& t : tables)
    if (auto s = db::execute(db,
                             QStringLiteral("UPDATE \"%1\" SET \"%2\" = ? WHERE \"%2\" = ?")
                                 .arg(QString::fromUtf8(t[0]), QString::fromUtf8(t[1])),
                             {newCode, code});
        !s)
      return s;
  return RecodeInRuleLists(db, code, newCode);
}

// One statement per table: each listed party's rows take the group list 客戶資料 now holds,
// unless that list is empty (the copies then keep their last text).
Status copyGroups(db::Database& db, const QVariantList& serials) {
  // Without this an empty list would produce "IN ()", which is not valid SQL on every database.
  // Otherwise there is one mark per party: three serials give "?,?,?".
  if (serials.isEmpty()) return {};
  QStringList marks;
  for (qsizetype i = 0; i < serials.size(); ++i) marks << QStringLiteral("?");
  static const char* const tables[][2] = {{"下注資料", "客戶編號"}, {"收付記錄", "客戶代號"}, {"收付累計", "原編號"}};
  for (const auto& t : tables) {
    const QString table = QString::fromUtf8(t[0]), code = QString::fromUtf8(t[1]);
    // The inner SELECT fetches the list for each row by its party code, so the statement needs
    // both the new lists and the new codes to be in place already. A NULL list is left out as
    // well, because NULL <> '' is not true.
    if (auto s = db::execute(
            db,
            QStringLiteral(
                "UPDATE \"%1\" SET \"群組\" = (SELECT c.\"群組\" FROM %3 c WHERE c.\"編號\" = \"%1\".\"%2\") "
                "WHERE \"%2\" IN (SELECT \"編號\" FROM %3 WHERE \"序號\" IN (%4) AND \"群組\" <> '')")
                .arg(table, code, Table, marks.join(QLatin1Char(','))),
            serials);
        !s)
      return s;
  }
  return {};
}

// A stored list keeps only the groups 群組 still has, in its order.
Result<QString> existingGroups(db::Database& db, const QString& groups) {
  // An empty list needs no query. Otherwise names are compared whole: if a list holds A, B and C
  // and B no longer exists, A and C remain in that order.
  if (groups.isEmpty()) return groups;
  auto q = db::exec(db, QStringLiteral("SELECT \"名稱\" FROM \"群組\""));
  if (!q) return q.error();
  QStringList names;
  while (q->next()) names << q->value(0).toString();
  QStringList kept;
  const CustomerGroupList list = CustomerGroupList::parse(groups);
  for (const QString& g : list.items())
    if (names.contains(g)) kept << g;
  return CustomerGroupList(kept).text();
}
}  // namespace

Result<QStringList> StoreCustomerGroups(db::Database& db, GameKind game, const CustomerChange& current,
                                        const std::vector<CustomerChange>& otherEdits) {
  const CustomerRecord& r = current.now;
  if (r.serial.isNull()) return Error{QStringLiteral("沒有選定的客戶"), MessageCaption, Icon::Stop};
  std::vector<CustomerChange> all = otherEdits;
  // The current party goes last, and the loops below recognise it by its address at the end of the
  // vector. Nothing may be added to or removed from all after this point.
  all.push_back(current);
  for (const CustomerChange& c : all) {
    // A named list: items() refers into it, so a temporary would be gone before the loop.
    const CustomerGroupList groups = CustomerGroupList::parse(c.now.groups);
    for (const QString& g : groups.items())
      if (holdsListSeparator(g) || g.isEmpty())
        return Error{QStringLiteral("群組名稱「%1」不可使用").arg(g), MessageCaption, Icon::Stop};
  }

  // Everything from here on is one transaction: a failed check or statement for one party returns
  // before the commit, so no party is stored. A skipped party is different; it does not stop the
  // others.
  db::Transaction tx(db);
  if (!tx.started()) return tx.startRefusal(QStringLiteral("無法開始交易,客戶未存入"));
  for (CustomerChange& c : all) {
    const bool isCurrent = &c == &all.back();
    // The current party's list is always trimmed, another party's only if it was edited. The
    // trimming changes the copies in all, not the records the caller passed in.
    if (isCurrent || c.now.groups != c.read.groups) {
      auto kept = existingGroups(db, c.now.groups);
      if (!kept) return kept.error();
      c.now.groups = *kept;
    }
    // All parties are checked before the first is written, against the rows as they still stand.
    // Two parties therefore cannot swap codes in one store, since each new code is still held by
    // the other. For a party other than the current one the message is prefixed with its code and
    // name, as the operator is not looking at it.
    if (auto s = checkRecord(db, game, c.now, &c.read); !s) {
      if (isCurrent) return s.error();
      return Error{QStringLiteral("%1: %2").arg(partyName(c.now.code, c.now.name), s.error().message),
                   s.error().caption, s.error().icon};
    }
  }
  QStringList skipped;
  QVariantList copied;
  for (const CustomerChange& c : all) {
    auto stored = updateRecord(db, game, c);
    if (!stored) return stored.error();
    // Nothing of a skipped party is carried further: its rows keep the old code and its group list
    // is not copied.
    if (!*stored) {
      skipped << partyName(c.now.code, c.now.name);
      continue;
    }
    if (c.now.code != c.read.code)
      if (auto s = recodeRows(db, c.read.code, c.now.code); !s) return s.error();
    // The current party's list is copied even when it was not edited, which brings copies that
    // differ back in line with 客戶資料.
    if (&c == &all.back() || c.now.groups != c.read.groups) copied << c.now.serial;
  }
  // Runs once after the loop, because it reads the lists and codes the updates have just written.
  // An empty result returned below means every party was stored.
  if (auto s = copyGroups(db, copied); !s) return s.error();
  if (auto s = tx.commit(); !s) return s.error();
  return skipped;
}

Result<bool> deleteCustomer(db::Database& db, const QVariant& serial, const Ask& ask) {
  // A missing 序號 also gives false, without a question. After a yes the result is true as soon as
  // the statement succeeds; the number of deleted rows is not looked at.
  if (serial.isNull()) return false;
  if (!ask(DeleteQuestion, DeleteCaption)) return false;
  if (auto s = db::execute(db, QStringLiteral("DELETE FROM %1 WHERE \"序號\" = ?").arg(Table), {serial}); !s)
    return s.error();
  return true;
}

Result<QStringList> loadAgentNames(db::Database& db) {
  // Agents are ordinary parties whose 類型 is 代理, listed in the order of their 序號. Names are
  // returned as stored, without removing repeats.
  auto q = db::exec(db, QStringLiteral("SELECT \"姓名\" FROM %1 WHERE \"類型\" = ? ORDER BY \"序號\"").arg(Table),
                    {QStringLiteral("代理")});
  if (!q) return q.error();
  QStringList out;
  while (q->next()) out << q->value(0).toString();
  return out;
}

Result<std::vector<CollectionPriceRow>> loadCollectionPriceRows(db::Database& db, GameKind game) {
  auto q = db::exec(db,
                    QStringLiteral("SELECT \"編號\", \"二星\", \"三星\", \"四星\", \"全車\", \"特號\", "
                                   "\"天二\", \"天三\", \"台號\", \"特尾\", \"反轉\" FROM \"收倍率表\" "
                                   "WHERE \"種類\" = ? ORDER BY \"編號\""),
                    {gameName(game)});
  if (!q) return q.error();
  std::vector<CollectionPriceRow> out;
  while (q->next()) {
    CollectionPriceRow row;
    row.number = q->value(0).toString();
    // Column 0 is the 編號, so price i is read from column i + 1. The SELECT lists the prices in the
    // order of priceColumns, with 反轉 at index 9 where that list has 樂翻天; index 7 is 台號, read from
    // column 8.
    for (int i = 0; i < PriceCount; ++i) row.prices[static_cast<size_t>(i)] = numberText(q->value(i + 1));
    out.push_back(row);
  }
  return out;
}

}  // namespace tovak::masterdata

namespace tovak::masterdata {

Result<std::array<QStringList, 4>> loadRateChoiceCodes(db::Database& db, GameKind game) {
  const QVariantList g{gameName(game)};
  // The order is that of rateChoiceColumns: 港號, 台號, 台三, 反轉. The first and last tables are kept per
  // game and take its name as parameter; the middle two are shared by all games. The GROUP BY
  // gives a 台三 code once even if several rows carry it.
  const std::array<std::pair<const char*, QVariantList>, 4> queries{{
      {"SELECT \"編號\" FROM \"賠倍率表\" WHERE \"種類\" = ? ORDER BY \"編號\"", g},
      {"SELECT \"編號\" FROM \"台號賠率表\" ORDER BY \"編號\"", {}},
      {"SELECT \"編號\" FROM \"台三賠率表\" GROUP BY \"編號\" ORDER BY %1", {}},
      {"SELECT \"編號\" FROM \"樂翻天賠率表\" WHERE \"種類\" = ? ORDER BY \"編號\"", g},
  }};
  std::array<QStringList, 4> out;
  for (size_t i = 0; i < queries.size(); ++i) {
    // 台三 codes are texts: code-point order in both profiles (the others are numbers).
    QString sql = QString::fromUtf8(queries[i].first);
    // Only the 台三 query has the placeholder; the others are run as written, because calling arg on
    // a text without one makes Qt print a warning.
    if (sql.contains(QLatin1String("%1"))) sql = sql.arg(db.dialect().byCodePoint(QStringLiteral("\"編號\"")));
    auto q = db::exec(db, sql, queries[i].second);
    if (!q) return q.error();
    while (q->next()) out[i] << q->value(0).toString();
  }
  return out;
}

}  // namespace tovak::masterdata

namespace tovak::masterdata {

Result<QSqlQuery> payoutRateRows(db::Database& db, GameKind game) {
  // Hands back the executed query, so the caller steps through it and reads by position: 0 is the
  // 編號, 1 to 7 are the rates. Changing the column order here shifts the grid.
  return db::exec(db,
                  QStringLiteral("SELECT \"編號\", \"二星\", \"三星\", \"四星\", \"全車\", \"特號\", \"天二\", "
                                 "\"天三\" FROM \"賠倍率表\" WHERE \"種類\" = ? ORDER BY \"編號\""),
                  {gameName(game)});
}

Result<QSqlQuery> reversalRateRows(db::Database& db, GameKind game) {
  // Position 0 is the 編號 and positions 1 to 8 are the rates for 5 to 12 numbers, so the rate for n
  // numbers stands at position n - 4: 10選不中 is at 6.
  return db::exec(db,
                  QStringLiteral("SELECT \"編號\", \"5選不中\", \"6選不中\", \"7選不中\", \"8選不中\", "
                                 "\"9選不中\", \"10選不中\", \"11選不中\", \"12選不中\" FROM \"樂翻天賠率表\" "
                                 "WHERE \"種類\" = ? ORDER BY \"編號\""),
                  {gameName(game)});
}

}  // namespace tovak::masterdata
