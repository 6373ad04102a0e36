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

}  // namespace

bool 檢查降倍(const std::vector<ReductionRuleRow>& rules, const QString& text, const QString& postingText,
              const QString& code, const std::array<double, 3>& amounts, int q) {
  if (text.contains(QLatin1Char('*')) || rules.empty()) return false;
  int columnCount = 0;
  const std::vector<QStringList> columns = betColumns(text, postingText, q, columnCount);
  std::array<std::optional<std::int64_t>, 3> combos;
  auto tally = [&](int kind) -> std::optional<std::int64_t> {
    if (!combos[kind]) {
      const engine::ComboTally tallied = kind == 0   ? engine::TallyTwoStarCombinations(text, q)
                                         : kind == 1 ? engine::TallyThreeStarCombinations(text, q)
                                                     : engine::TallyFourStarCombinations(text, q);
      if (!tallied.combinations.ok()) return std::nullopt;
      combos[kind] = tallied.combinations.value();
    }
    return combos[kind];
  };
  for (const ReductionRuleRow& rule : rules) {
    if (!RuleCustomerList::covers(rule.customers, code)) continue;
    const QSet<QString> pool = rulePool(rule.numbers);
    int touched = 0;
    for (const QStringList& col : columns)
      for (const QString& item : col)
        if (pool.contains(item)) {
          ++touched;
          break;
        }
    for (int kind = 0; kind < 3; ++kind) {
      const auto& rate = rule.rates[static_cast<size_t>(kind)];
      if (!rate || *rate == 0) continue;
      if (!(amounts[static_cast<size_t>(kind)] > 0)) continue;
      if (touched < kind + 1) continue;
      bool covered = rule.columnFlags[static_cast<size_t>(kind)] && columnCount == kind + 2;
      if (!covered) {
        const auto& limit = rule.thresholds[static_cast<size_t>(kind)];
        const auto n = tally(kind);
        covered = limit && n && static_cast<double>(*n) < *limit;
      }
      if (covered) return true;
    }
  }
  return false;
}

Result<std::vector<ReductionRuleRow>> loadReductionRules(db::Database& db, const QString& drawDate,
                                                         const QString& game) {
  auto q = masterdata::selectDayRules(
      db, masterdata::RuleKind::Reduction,
      {QStringLiteral("號碼"), QStringLiteral("有效"), QStringLiteral("二星"), QStringLiteral("三星"),
       QStringLiteral("四星"), QStringLiteral("二碰"), QStringLiteral("三碰"), QStringLiteral("四碰"),
       QStringLiteral("二柱"), QStringLiteral("三柱"), QStringLiteral("四柱")},
      drawDate, game);
  if (!q) return q.error();
  std::vector<ReductionRuleRow> rules;
  auto number = [](const QVariant& v) -> std::optional<double> {
    if (v.isNull() || v.toString().trimmed().isEmpty()) return std::nullopt;
    return v.toDouble();
  };
  for (const QSqlRecord& row : *q) {
    ReductionRuleRow r;
    r.numbers = row.value(0).toString();
    r.customers = row.value(1).toString();
    for (int i = 0; i < 3; ++i) {
      r.rates[static_cast<size_t>(i)] = number(row.value(2 + i));
      r.thresholds[static_cast<size_t>(i)] = number(row.value(5 + i));
      r.columnFlags[static_cast<size_t>(i)] = row.value(8 + i).toBool();
    }
    rules.push_back(r);
  }
  return rules;
}

}  // namespace tovak::betting
