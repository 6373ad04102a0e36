/*
 * Builds a statement's parameters in a fresh record from the launcher's choices, and finds a
 * customer's row by code, by name or by the current position; neither function keeps state between
 * calls.
 */
#include "prizecheck/StatementLaunch.h"

#include "core/Numbers.h"

namespace tovak::prizecheck {

ReportParameters reportParameters(Statement statement, const LaunchChoices& c) {
  ReportParameters r;
  const auto text = [](const std::optional<QString>& v) { return v.value_or(QString()); };
  switch (statement) {
    case Statement::CustomerDetail:
      r.ReportGameIndex = c.gameIndex;
      r.ReportPresetFlag = true;
      r.ReportCustomerCode = text(c.customerCode);
      r.ReportPeriod = text(c.period);
      // Page text "01" becomes 1, and no chosen page gives 0; the summaries and the combination
      // statement below use page 1 whatever was chosen.
      r.ReportPageNumber = c.page ? static_cast<int>(NumericValue(*c.page)) : 0;
      break;
    case Statement::Daily:
      r.ReportCustomerCode = text(c.customerCode);
      r.ReportDrawDate = text(c.drawDate);
      break;
    case Statement::SummaryPortrait:
    case Statement::SummaryLandscape:
    case Statement::PeriodCombinations:
      r.ReportGameIndex = c.gameIndex;
      r.ReportPresetFlag = true;
      r.ReportCustomerCode = text(c.customerCode);
      r.ReportPeriod = text(c.period);
      r.ReportPageNumber = 1;
      break;
  }
  return r;
}

std::optional<int> findCustomer(const Rows& customers, int currentRow, const QString& code, const QString& name) {
  const auto search = [&](const QString& field, const QString& value) -> std::optional<int> {
    for (int r = 0; r < customers.count(); ++r)
      if (customers.text(r, field) == value) return r;
    return std::nullopt;
  };
  // A given code decides alone: when it matches no row the result is nullopt, with no second try
  // by name. Rows count from 0, so a current row equal to count() is already out of range.
  if (!code.isEmpty()) return search(QStringLiteral("編號"), code);
  if (!name.isEmpty()) return search(QStringLiteral("姓名"), name);
  if (currentRow >= 0 && currentRow < customers.count()) return currentRow;
  return std::nullopt;
}

}  // namespace tovak::prizecheck
