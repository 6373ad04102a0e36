/*
 * Reads the ini file into a Settings object that starts out with its defaults. Each key is read on
 * its own, and a value that is absent or outside what its reader accepts leaves the default in
 * that field. text() is the base of the scalar readers: flags and numbers are parsed from its
 * result, while the two lists take the variant directly.
 */
#include "core/Settings.h"

#include <QSettings>

#include <utility>

namespace tovak {
namespace {
QString text(QSettings& s, const char* key, const QString& def) {
  const QVariant v = s.value(QLatin1String(key));
  return v.isValid() && v.canConvert<QString>() ? v.toString() : def;
}
bool flag(QSettings& s, const char* key, bool def) {
  // The empty default matches neither word group, so a missing key ends at def, as does an unknown
  // word; " On " counts as true.
  const QString v = text(s, key, QString()).trimmed().toLower();
  if (v == QLatin1String("1") || v == QLatin1String("true") || v == QLatin1String("on") || v == QLatin1String("yes"))
    return true;
  if (v == QLatin1String("0") || v == QLatin1String("false") || v == QLatin1String("off") || v == QLatin1String("no"))
    return false;
  return def;
}
}  // namespace

Settings Settings::load(const QString& iniPath) {
  Settings out;
  QSettings s(iniPath, QSettings::IniFormat);
  // A missing file is no error to QSettings and ends in the defaults key by key; one that cannot
  // be read or parsed ends here.
  if (s.status() != QSettings::NoError) return out;
  out.ConfiguredMainConnection = text(s, "ConfiguredMainConnection", out.ConfiguredMainConnection);
  out.MainDatabasePassword = text(s, "MainDatabasePassword", out.MainDatabasePassword);
  out.WideDecimalProfile = flag(s, "WideDecimalProfile", out.WideDecimalProfile);
  bool ok = false;
  const int level = text(s, "StaffLevel", QString()).trimmed().toInt(&ok);
  // The default stays for "3" or "abc"; ok is needed because a failed toInt gives 0, itself a
  // valid level.
  if (ok && level >= 0 && level <= 2) out.StaffLevel = level;
  out.EngineerPassword = text(s, "EngineerPassword", out.EngineerPassword);
  out.StationAccessCode = text(s, "StationAccessCode", out.StationAccessCode);
  out.PurgeAccessCode = text(s, "PurgeAccessCode", out.PurgeAccessCode);
  out.SupportTelephone = text(s, "SupportTelephone", out.SupportTelephone);
  out.HomePageAddress = text(s, "HomePageAddress", out.HomePageAddress);
  out.UpdateSiteAddress = text(s, "UpdateSiteAddress", out.UpdateSiteAddress);
  const QVariant servers = s.value(QStringLiteral("UpdateArchiveServers"));
  // A missing key gives an invalid variant, which does not convert, so the list keeps its default.
  if (servers.canConvert<QStringList>()) out.UpdateArchiveServers = servers.toStringList();
  out.CalculatorFrontScreen = flag(s, "CalculatorFrontScreen", out.CalculatorFrontScreen);
  out.CalculatorEntryCode = text(s, "CalculatorEntryCode", out.CalculatorEntryCode);
  out.CalculatorRemoteEntryCode = text(s, "CalculatorRemoteEntryCode", out.CalculatorRemoteEntryCode);
  out.CalculatorRemoteConnection = text(s, "CalculatorRemoteConnection", out.CalculatorRemoteConnection);
  out.StatisticsConnection = text(s, "StatisticsConnection", out.StatisticsConnection);
  out.StatisticsDatabasePassword = text(s, "StatisticsDatabasePassword", out.StatisticsDatabasePassword);
  out.StatisticsResetCode = text(s, "StatisticsResetCode", out.StatisticsResetCode);
  out.CaptureProgram = text(s, "CaptureProgram", out.CaptureProgram);
  out.ResultsSiteAddress = text(s, "ResultsSiteAddress", out.ResultsSiteAddress);
  const QVariant hosts = s.value(QStringLiteral("WholeRateHosts"));
  if (hosts.canConvert<QStringList>()) out.WholeRateHosts = hosts.toStringList();
  const int timeout = text(s, "ResultsTimeoutSeconds", QString()).trimmed().toInt(&ok);
  if (ok && timeout > 0) out.ResultsTimeoutSeconds = timeout;
  out.ShowMoneyRescale = flag(s, "ShowMoneyRescale", out.ShowMoneyRescale);
  // Each key is paired with the address of its field in out, so the four bounds pass one check.
  for (auto [key, value] : {std::pair{"ServerLockWaitSeconds", &out.ServerLockWaitSeconds},
                            std::pair{"ServerStatementSeconds", &out.ServerStatementSeconds},
                            std::pair{"ServerSilenceSeconds", &out.ServerSilenceSeconds},
                            std::pair{"LongJobSeconds", &out.LongJobSeconds}}) {
    const double seconds = text(s, key, QString()).trimmed().toDouble(&ok);
    // 0.5 is taken; 0, 90000 and NaN leave the default, NaN because it fails the comparison with
    // 0.
    if (ok && seconds > 0 && seconds <= 86400) *value = seconds;
  }
  return out;
}

}  // namespace tovak
