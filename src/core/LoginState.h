#pragma once
#include <QString>

#include "core/AmountFormats.h"

namespace tovak {

inline constexpr int CustomerUserLevel = 9;

// Who is logged in and how amounts are written; one per run, set by the login.
struct LoginState {
  QString StationCode{};
  QString CurrentUserName{};
  bool IsAdmin = false;
  bool IsEngineer = false;  // the engineer login itself, not a user of that name
  QString UserGroup{};
  int UserLevel = 0;
  QString LoginCustomerCode{};
  QString LoginCustomerName{};
  QString LocalMachineSerial{};
  AmountFormats Formats{};

  bool isCustomer() const { return UserLevel == CustomerUserLevel; }
};

// Set by a screen just before it opens a statement.
struct ReportParameters {
  bool ReportPresetFlag = false;
  int ReportGameIndex = 0;
  QString ReportCustomerCode;
  QString ReportCustomerName;
  QString ReportPeriod;
  int ReportPageNumber = 0;
  QString ReportDrawDate;
  QString ReportLedgerDate;

  bool operator==(const ReportParameters&) const = default;
};

}  // namespace tovak
