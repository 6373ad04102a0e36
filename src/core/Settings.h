#pragma once
#include <QString>
#include <QStringList>

namespace tovak {

// Everything configurable, read once at start-up from tovak.ini in the data folder.
// Values that cannot be read fall back to these defaults.
struct Settings {
  // Empty: the SQLite file TOVAK.db in the data folder. "postgresql://user@host:port/db"
  // selects the server profile; a path selects another SQLite file.
  QString ConfiguredMainConnection;
  QString MainDatabasePassword;  // server profile; else libpq's password file
  bool WideDecimalProfile = false;
  int StaffLevel = 2;
  QString EngineerPassword;
  QString StationAccessCode;
  QString PurgeAccessCode;
  QString SupportTelephone;
  QString HomePageAddress;
  QString UpdateSiteAddress;
  QStringList UpdateArchiveServers;  // "server=number", tested in order
  bool CalculatorFrontScreen = false;
  QString CalculatorEntryCode;
  QString CalculatorRemoteEntryCode;
  QString CalculatorRemoteConnection;
  // Same forms as the main connection; the password stays out of the text.
  QString StatisticsConnection;
  QString StatisticsDatabasePassword;  // server form; else libpq's password file
  QString StatisticsResetCode;
  QString CaptureProgram = QStringLiteral("Vemko_sql");
  // The lottery operator's site (scheme and host) of the results-history pages; empty: no
  // import. Each answer must come within ResultsTimeoutSeconds.
  QString ResultsSiteAddress;
  int ResultsTimeoutSeconds = 30;
  // Fragments of server host names whose books keep whole-number 降倍 rates (case-sensitive).
  QStringList WholeRateHosts;
  bool ShowMoneyRescale = false;
  // Server profile: how long a command waits before it is told in words (seconds, decimals
  // allowed): a lock another station holds; one statement of a short command; a server that
  // answers nothing; one statement of a long job (the prize check, a carry, a deletion).
  double ServerLockWaitSeconds = 5;
  double ServerStatementSeconds = 8;
  double ServerSilenceSeconds = 9;
  double LongJobSeconds = 600;  // shows the main screen's hidden button to the rescaling screen

  static Settings load(const QString& iniPath);
};

}  // namespace tovak
