/*
 * Decides whether a day's reduction rules apply to one side's bet. loadReductionRules reads the
 * rows, and 檢查降倍 splits the bet into columns and tries each rule, kind by kind, until one fits.
 * The answer is a plain yes or no, without saying which rule or kind gave it. Columns and
 * combination counts live in a BetShape made anew for each call, so nothing carries over between
 * sides.
 */
#include "betting/RateReductionCheck.h"

#include <QVariant>

#include <QSet>
#include <QStringList>

#include "core/RuleCustomerList.h"
#include "core/RuleNumberList.h"
#include "masterdata/numberrules/RuleTables.h"
#include "engine/Tallies.h"

namespace tovak::betting {
namespace {

// The numbers a word stands for, leaving out those the posted text names.
QStringList wordNumbers(const QString& word, const QString& postingText, int q) {
  // 單 keeps the odd numbers, 雙 the even ones, and 全 passes both tests. For "單,01" with q 39 the
  // word gives the 19 odd numbers from 03 to 39, since 01 is already named.
  QStringList out;
  for (int n = 1; n <= q; ++n) {
    if (word == QStringLiteral("單") && n % 2 == 0) continue;
    if (word == QStringLiteral("雙") && n % 2 == 1) continue;
    const QString two = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    if (!postingText.contains(two)) out << two;
  }
  return out;
}

bool isWord(const QString& item) {
  return item == QStringLiteral("全") || item == QStringLiteral("單") || item == QStringLiteral("雙");
}

std::vector<QStringList> betColumns(const QString& text, const QString& postingText, int q, int& columnCount) {
  std::vector<QStringList> columns;
  // With "+" each part is a column, so "01,02+03" gives two columns and a count of 2. Without it
  // each comma item becomes a column of its own but the count stays 0, which no column flag can
  // match.
  if (text.contains(QLatin1Char('+'))) {
    const QStringList parts = text.split(QLatin1Char('+'));
    columnCount = static_cast<int>(parts.size());
    for (const QString& part : parts) {
      QStringList col;
      for (const QString& item : part.split(QLatin1Char(',')))
        col << (isWord(item) ? wordNumbers(item, postingText, q) : QStringList{item});
      columns.push_back(col);
    }
    return columns;
  }
  columnCount = 0;
  for (const QString& item : text.split(QLatin1Char(',')))
    columns.push_back(isWord(item) ? wordNumbers(item, postingText, q) : QStringList{item});
  return columns;
}

// The rule's numbers, only its ",其餘" tail left out: a rule without the tail keeps every
// number.
QSet<QString> rulePool(const QString& numbers) {
  const QStringList all = RuleNumberList::parse(numbers).numbers();
  return QSet<QString>(all.begin(), all.end());
}

// The bet as the rules see it: its columns, and its combinations per kind, tallied once when a
// rule first needs them.
struct BetShape {
  // Held by reference, so the text must outlive the shape.
  const QString& text;
  int q;
  int columnCount;
  std::vector<QStringList> columns;
  std::array<std::optional<std::int64_t>, 3> combos;

  std::optional<std::int64_t> tally(int kind) {
    if (!combos[kind]) {
      const engine::ComboTally tallied = kind == 0   ? engine::TallyTwoStarCombinations(text, q)
                                         : kind == 1 ? engine::TallyThreeStarCombinations(text, q)
                                                     : engine::TallyFourStarCombinations(text, q);
      // A failed tally is not kept: the kind counts as uncovered by this limit, and the next rule
      // that asks tallies again.
      if (!tallied.combinations.ok()) return std::nullopt;
      combos[kind] = tallied.combinations.value();
    }
    return combos[kind];
  }
};

// The columns of the bet holding at least one number of the rule's pool.
int columnsTouched(const std::vector<QStringList>& columns, const QSet<QString>& pool) {
  int touched = 0;
  for (const QStringList& col : columns)
    for (const QString& item : col)
      if (pool.contains(item)) {
        // A column counts once however many of its numbers the pool holds: {01,02} and {03}
        // against a pool of 01 and 02 give 1.
        ++touched;
        break;
      }
  return touched;
}

// A kind's rule covers the bet by its column flag at the kind's column count, or else by a
// combination count below its limit.
bool ruleCovers(const ReductionRuleRow& rule, int kind, BetShape& bet) {
  // Kinds 0, 1 and 2 want exactly 2, 3 and 4 columns. Returning here also spares the tally.
  if (rule.columnFlags[static_cast<size_t>(kind)] && bet.columnCount == kind + 2) return true;
  const auto& limit = rule.thresholds[static_cast<size_t>(kind)];
  const auto n = bet.tally(kind);
  // The limit itself is outside: with a limit of 10, 9 combinations are covered and 10 are not. A
  // missing limit or tally covers nothing.
  return limit && n && static_cast<double>(*n) < *limit;
}

}  // namespace

bool 檢查降倍(const std::vector<ReductionRuleRow>& rules, const QString& text, const QString& postingText,
              const QString& code, const std::array<double, 3>& amounts, int q) {
  // A text with "*" is never reduced, whatever the rules say.
  if (text.contains(QLatin1Char('*')) || rules.empty()) return false;
  BetShape bet{text, q, 0, {}, {}};
  bet.columns = betColumns(text, postingText, q, bet.columnCount);
  for (const ReductionRuleRow& rule : rules) {
    if (!RuleCustomerList::covers(rule.customers, code)) continue;
    // Worked out once per rule, as it does not depend on the kind.
    const int touched = columnsTouched(bet.columns, rulePool(rule.numbers));
    for (int kind = 0; kind < 3; ++kind) {
      const auto& rate = rule.rates[static_cast<size_t>(kind)];
      if (!rate || *rate == 0) continue;
      if (!(amounts[static_cast<size_t>(kind)] > 0)) continue;
      // Kind 0 needs one touched column, kind 1 two and kind 2 three. For "01,02+03,04" and a pool
      // of 01 and 03, two are touched, so kinds 0 and 1 go on; the count of 2 columns then meets
      // kind 0's flag if it is set.
      if (touched < kind + 1) continue;
      if (ruleCovers(rule, kind, bet)) return true;
    }
  }
  return false;
}

Result<std::vector<ReductionRuleRow>> loadReductionRules(db::Database& db, const QString& drawDate,
                                                         const QString& game) {
  // The cells are read below by position, so this column order and the offsets 2, 5 and 8 must
  // change together.
  auto q = masterdata::selectDayRules(
      db, masterdata::RuleKind::Reduction,
      {QStringLiteral("號碼"), QStringLiteral("有效"), QStringLiteral("二星"), QStringLiteral("三星"),
       QStringLiteral("四星"), QStringLiteral("二碰"), QStringLiteral("三碰"), QStringLiteral("四碰"),
       QStringLiteral("二柱"), QStringLiteral("三柱"), QStringLiteral("四柱")},
      drawDate, game);
  if (!q) return q.error();
  std::vector<ReductionRuleRow> rules;
  auto number = [](const QVariant& v) -> std::optional<double> {
    // An empty cell stays empty instead of becoming 0. Text that is no number does read as 0,
    // which for a rate switches the kind off.
    if (v.isNull() || v.toString().trimmed().isEmpty()) return std::nullopt;
    return v.toDouble();
  };
  for (const QSqlRecord& row : *q) {
    ReductionRuleRow r;
    r.numbers = row.value(0).toString();
    r.customers = row.value(1).toString();
    for (int i = 0; i < 3; ++i) {
      // One i gathers a kind's three cells: i = 1 reads 3, 6 and 9, which are 三星, 三碰 and 三柱.
      r.rates[static_cast<size_t>(i)] = number(row.value(2 + i));
      r.thresholds[static_cast<size_t>(i)] = number(row.value(5 + i));
      r.columnFlags[static_cast<size_t>(i)] = row.value(8 + i).toBool();
    }
    rules.push_back(r);
  }
  return rules;
}

}  // namespace tovak::betting
