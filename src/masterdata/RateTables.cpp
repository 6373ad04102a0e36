/*
 * Describes the three numbered set tables and stores an editor's batch of changes to one of them
 * for one game. saveNumberedSets first converts and checks all values, then asks about deletes of
 * sets in use, and only then opens the transaction, so neither a refusal nor a waiting question
 * happens inside it. Within the transaction it takes the numbering lock and hands each change to
 * insertSet, updateSet or deleteSet, which share a SetBatch. Rows keep the column order of
 * numberedSetColumns throughout: 編號 at 0, 種類 at 1, boxes from 2.
 */
#include "masterdata/RateTables.h"

#include "db/Query.h"
#include "db/TypedText.h"
#include "db/RowChanges.h"
#include "masterdata/RateScratch.h"
#include "masterdata/TableNumbers.h"

namespace tovak::masterdata {
namespace {

std::vector<GridColumn> named(const QStringList& cols) {
  std::vector<GridColumn> out;
  // Only the caption changes; the column keeps its stored name 反轉.
  for (const QString& c : cols) out.push_back({c, c == QStringLiteral("反轉") ? QStringLiteral("反轉樂") : c});
  return out;
}

QStringList S(std::initializer_list<const char*> l) {
  QStringList out;
  for (const char* s : l) out << QString::fromUtf8(s);
  return out;
}

// The entries must stand in the order of NumberedVariant, because numberedSetConfig uses the enum
// value as index. Within an entry boxColumns and boxLabels run in parallel, so a box added to one
// needs its label at the same place in the other.
std::vector<NumberedSetConfig> makeConfigs() {
  QStringList reverse;
  for (int n = 5; n <= 12; ++n) reverse << QStringLiteral("%1選不中").arg(n);
  return {
      {NumberedVariant::Payout, QStringLiteral("FRM賠率設定"), QStringLiteral("賠率設定"), QStringLiteral("賠倍率表"),
       QStringLiteral("折數設定(單位     倍數)"),
       S({"二星", "三星", "四星", "全車", "特號", "天二", "天三", "四星超碰", "四星超碰倍數"}),
       S({"二星", "三星", "四星", "全車", "特別號", "天二", "天三", "倍,超過", "碰"}), QStringLiteral("_港號賠率表"),
       true, true, named(S({"編號", "二星", "三星", "四星", "全車"})),
       named(S({"編號", "二星", "三星", "四星", "全車", "特號", "天二", "天三"})), -1, 2},
      {NumberedVariant::Reverse,
       QStringLiteral("FRM反轉賠率"),
       QStringLiteral("反轉樂賠率表"),
       QStringLiteral("樂翻天賠率表"),
       QStringLiteral("折數設定(單位     倍)"),
       reverse,
       reverse,
       QStringLiteral("_反轉賠率表"),
       false,
       false,
       {},
       named(QStringList{QStringLiteral("編號")} + reverse),
       -1,
       3},
      {NumberedVariant::Collection, QStringLiteral("FRM收牌折數表"), QStringLiteral("收牌折數表"),
       QStringLiteral("收倍率表"), QStringLiteral("折數設定(單位     元)"),
       S({"全車", "二星", "三星", "四星", "特號", "天二", "天三", "台號", "特尾", "反轉"}),
       S({"全車", "二星", "三星", "四星", "特別號", "天二", "天三", "台號", "特三尾", "反轉樂"}), QString(), false,
       true, named(S({"編號", "二星", "三星", "四星", "全車", "台號", "特尾", "反轉"})),
       named(S({"編號", "二星", "三星", "四星", "全車", "特號", "台號", "特尾", "天二", "天三", "反轉"})), 4, 4},
  };
}

QString quotedList(const QStringList& cols) {
  QStringList q;
  for (const QString& c : cols) q << QStringLiteral("\"%1\"").arg(c);
  return q.join(QStringLiteral(", "));
}

// Blanks around the number are accepted, but "3.5" and the empty text are refused, since a set
// cannot be stored without its 編號.
Result<QVariant> wholeNumber(const QVariant& v) {
  bool ok = false;
  const int n = v.toString().trimmed().toInt(&ok);
  if (!ok) return Error{QStringLiteral("折數編號「%1」不是整數,未儲存").arg(v.toString()), NotANumberCaption};
  return QVariant(n);
}

}  // namespace

const NumberedSetConfig& numberedSetConfig(NumberedVariant v) {
  // Built on the first call and kept, so the returned reference stays valid for callers that hold
  // on to it.
  static const std::vector<NumberedSetConfig> configs = makeConfigs();
  return configs[static_cast<size_t>(v)];
}

QStringList numberedSetColumns(const NumberedSetConfig& c) {
  // Loading, checking and inserting all go by these positions; a column put before the boxes would
  // shift every one of them.
  return QStringList{QStringLiteral("編號"), QStringLiteral("種類")} + c.boxColumns;
}

Result<std::vector<QVariantList>> loadNumberedSets(db::Database& main, const NumberedSetConfig& c, GameKind game) {
  const QStringList cols = numberedSetColumns(c);
  auto q = db::exec(
      main, QStringLiteral("SELECT %1 FROM \"%2\" WHERE \"種類\" = ? ORDER BY \"編號\"").arg(quotedList(cols), c.table),
      {gameName(game)});
  if (!q) return q.error();
  std::vector<QVariantList> out;
  while (q->next()) {
    QVariantList row;
    for (int i = 0; i < cols.size(); ++i) row << q->value(i);
    out.push_back(row);
  }
  return out;
}

int nextSetNumber(const QVariantList& numbers) {
  int largest = 0;
  for (const QVariant& v : numbers) {
    bool ok = false;
    const int n = v.toString().trimmed().toInt(&ok);
    // Gaps are not filled: 1 and 3 give 4. Texts that are no whole number are passed over.
    if (ok && n > largest) largest = n;
  }
  return largest + 1;
}

namespace {
// One station at a time numbers a new set of the game's table.
Status lockSetNumbers(db::Database& main, const QString& table, GameKind game) {
  // The key joins table and game, matching the numbering, which runs separately for each game of a
  // table.
  return lockTableNumbers(main, table + QLatin1Char('/') + gameName(game));
}

Result<bool> numberInUse(db::Database& main, const QString& table, GameKind game, const QVariant& number) {
  // The table name goes in as given, so the caller passes it already quoted.
  auto n = db::scalar(main, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE \"種類\" = ? AND \"編號\" = ?").arg(table),
                      {gameName(game), number});
  if (!n) return n.error();
  return n->toInt() > 0;
}

// The stored values of each change (none for a delete): 編號, 種類, then the boxes.
Result<std::vector<QVariantList>> checkedSetRows(const NumberedSetConfig& c, const QStringList& cols, GameKind game,
                                                 const std::vector<SetChange>& changes) {
  const int first = 2;  // the box columns follow 編號 and 種類
  std::vector<QVariantList> rows;
  for (const SetChange& ch : changes) {
    QVariantList vals;
    if (ch.kind != SetChange::Delete) {
      auto n = wholeNumber(ch.values.value(0));
      if (!n) return n.error();
      // 種類 comes from the game being saved, whatever the edited row holds in that place.
      vals << *n << gameName(game);
      for (int i = first; i < cols.size(); ++i) {
        // Separators are dropped as in typedRate, but an empty box ends up as 0 here and not as
        // null.
        auto v =
            db::checkTypedNumber({c.table, cols[i], cols[i]}, ch.values.value(i).toString().remove(QLatin1Char(',')));
        if (!v) return Error{v.error().message, NotANumberCaption};
        vals << QVariant(v->value_or(0.0));  // an empty box stores 0
      }
    }
    // A delete adds an empty list, so that rows[i] still belongs to changes[i].
    rows.push_back(vals);
  }
  return rows;
}

// Deletes of sets still chosen by parties are asked about before the batch starts; true keeps
// the set.
Result<std::vector<bool>> askDeletesInUse(db::Database& main, const NumberedSetConfig& c, GameKind game,
                                          const std::vector<SetChange>& changes, const Ask& ask) {
  std::vector<bool> keep(changes.size(), false);
  for (size_t i = 0; i < changes.size(); ++i) {
    // Without a choiceSuffix no customer column names a set of this table, so its deletes go
    // through unasked.
    if (changes[i].kind != SetChange::Delete || c.choiceSuffix.isEmpty()) continue;
    const QString column = GameColumnPrefix(game) + c.choiceSuffix;
    auto users = db::scalar(main, QStringLiteral("SELECT COUNT(*) FROM \"客戶資料\" WHERE \"%1\" = ?").arg(column),
                            {changes[i].original.value(0)});
    if (!users) return users.error();
    const int n = users->toInt();
    if (n > 0)
      keep[i] = !ask(
          QStringLiteral("編號 %1 仍有 %2 個客戶使用,確定刪除?").arg(changes[i].original.value(0).toString()).arg(n),
          QStringLiteral("刪除"));
  }
  return keep;
}

// One game's batch of set changes as it is stored, and what it reports back.
struct SetBatch {
  db::Database& main;
  // The plain name is for storeChangedColumns and the quoted one for the SQL written here. The
  // references point at the caller's objects, so a batch must not outlive the call that made it.
  const QString& tableName;
  QString table;  // quoted
  const QStringList& cols;
  GameKind game;
  std::vector<std::pair<int, int>> moved;
  QStringList skipped;
};

Status insertSet(SetBatch& b, QVariantList& row) {
  // A number another station took meanwhile: the next one after the game's largest.
  auto taken = numberInUse(b.main, b.table, b.game, row[0]);
  if (!taken) return taken.error();
  if (*taken) {
    auto largest = db::scalar(b.main, QStringLiteral("SELECT MAX(\"編號\") FROM %1 WHERE \"種類\" = ?").arg(b.table),
                              {gameName(b.game)});
    if (!largest) return largest.error();
    // The typed number is noted before row[0] is overwritten: a 5 already taken, with 8 the
    // largest, is stored as 9 and reported as (5, 9). MAX has a value here because the taken
    // number is itself a row of the game.
    b.moved.emplace_back(row[0].toInt(), largest->toInt() + 1);
    row[0] = largest->toInt() + 1;
  }
  QStringList marks;
  for (int k = 0; k < b.cols.size(); ++k) marks << QStringLiteral("?");
  return db::execute(
      b.main,
      QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(b.table, quotedList(b.cols), marks.join(QLatin1Char(','))),
      row);
}

Status updateSet(SetBatch& b, const SetChange& ch, const QVariantList& row) {
  // Checked only when the number changes, since an unchanged one would find the set itself.
  // Changes made earlier in the batch count: a number freed by a delete before this one can be
  // taken.
  if (row[0].toInt() != ch.original.value(0).toInt()) {
    auto taken = numberInUse(b.main, b.table, b.game, row[0]);
    if (!taken) return taken.error();
    if (*taken) return Error{QStringLiteral("折數編號「%1」已經存在,未儲存").arg(row[0].toInt()), NotANumberCaption};
  }
  // The row is looked up by its original 編號, because row may already carry the new one.
  auto stored = db::storeChangedColumns(b.main, b.tableName,
                                        {{QStringLiteral("種類"), QStringLiteral("編號")},
                                         {gameName(b.game), ch.original.value(0)},
                                         b.cols,
                                         ch.original,
                                         row});
  if (!stored) return stored.error();
  // A set that was not stored is noted and the batch goes on; only an error stops it.
  if (!*stored) b.skipped << QStringLiteral("編號 %1").arg(ch.original.value(0).toString());
  return {};
}

Status deleteSet(SetBatch& b, const SetChange& ch) {
  // Goes by the number as loaded, so an edit of 編號 made before the delete does not matter.
  return db::execute(b.main, QStringLiteral("DELETE FROM %1 WHERE \"種類\" = ? AND \"編號\" = ?").arg(b.table),
                     {gameName(b.game), ch.original.value(0)});
}
}  // namespace

// One line for each pair, and an empty text when no set was renumbered.
QString renumberedSetsMessage(const std::vector<std::pair<int, int>>& renumbered) {
  QStringList lines;
  for (const auto& [typed, stored] : renumbered)
    lines << QStringLiteral("折數編號 %1 已存在,新增的折數存為編號 %2").arg(typed).arg(stored);
  return lines.join(QLatin1Char('\n'));
}

Result<QStringList> saveNumberedSets(db::Database& main, const NumberedSetConfig& c, GameKind game,
                                     const std::vector<SetChange>& changes, const Ask& ask,
                                     std::vector<std::pair<int, int>>* renumbered) {
  const QStringList cols = numberedSetColumns(c);
  // Every value is checked before anything is written.
  auto rows = checkedSetRows(c, cols, game, changes);
  if (!rows) return rows.error();
  auto keep = askDeletesInUse(main, c, game, changes, ask);
  if (!keep) return keep.error();

  db::Transaction tx(main);
  if (!tx.started()) return noTransaction(tx);
  // Taken before the first number is looked up, so that finding a free number and inserting it are
  // not interleaved with another station's numbering of the same game.
  if (auto s = lockSetNumbers(main, c.table, game); !s) return s.error();
  SetBatch batch{main, c.table, QStringLiteral("\"%1\"").arg(c.table), cols, game, {}, {}};
  // Changes are applied in the order given, and i picks the matching entry in rows and keep.
  for (size_t i = 0; i < changes.size(); ++i) {
    const SetChange& ch = changes[i];
    QVariantList& row = (*rows)[i];
    Status s;
    switch (ch.kind) {
      case SetChange::Insert:
        s = insertSet(batch, row);
        break;
      case SetChange::Update:
        s = updateSet(batch, ch, row);
        break;
      case SetChange::Delete:
        // For a kept set s stays at its initial success, and the loop moves on to the next change.
        if (!(*keep)[i]) s = deleteSet(batch, ch);
        break;
    }
    if (!s) return s.error();
  }
  if (auto s = tx.commit(); !s) return s.error();
  // Handed over only after the commit, so the caller's list is left untouched when the batch
  // fails.
  if (renumbered) *renumbered = std::move(batch.moved);
  return batch.skipped;
}

}  // namespace tovak::masterdata
