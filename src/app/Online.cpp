/*
 * Keeps the table of signed-on workstations and derives the serial that tells them apart. A
 * station's serial comes from localMachineSerial, which picks an identity and lets
 * machineSerialFor hash it; recordStation and removeStation then find the station's row by that
 * serial.
 */
#include "app/Online.h"

#include <QMessageAuthenticationCode>
#include <QSysInfo>

#include "db/Query.h"

namespace tovak::app {

Result<QSqlQuery> queryOnline(db::Database& main) { return db::exec(main, QStringLiteral("SELECT * FROM \"上線\"")); }

Status recordStation(db::Database& main, const LoginState& login) {
  db::Transaction tx(main);
  if (Status s = tx.startStatus(); !s) return s;
  // The count decides between update and insert, so a station signing on again reuses its row.
  // Both steps share one transaction, and an error returns before the commit.
  auto found = db::scalar(main, QStringLiteral("SELECT count(*) FROM \"上線\" WHERE \"本機序號\" = ?"),
                          {login.LocalMachineSerial});
  if (!found) return found.error();
  Status s =
      found->toInt() > 0
          ? db::execute(main,
                        QStringLiteral("UPDATE \"上線\" SET \"帳號\" = ?, \"電腦編號\" = ? WHERE \"本機序號\" = ?"),
                        {login.CurrentUserName, login.StationCode, login.LocalMachineSerial})
          : db::execute(main,
                        QStringLiteral("INSERT INTO \"上線\" (\"帳號\", \"電腦編號\", \"本機序號\") VALUES (?, ?, ?)"),
                        {login.CurrentUserName, login.StationCode, login.LocalMachineSerial});
  if (!s) return s;
  return tx.commit();
}

Status removeStation(db::Database& main, const QString& serial) {
  return db::execute(main, QStringLiteral("DELETE FROM \"上線\" WHERE \"本機序號\" = ?"), {serial});
}

QString machineSerialFor(const QByteArray& machineId) {
  // HMAC-SHA256 keyed by the machine id over this program's fixed id, as systemd advises
  // for application-specific machine ids: stable per machine, and the raw id never leaves it.
  static const QByteArray kAppKey = QByteArray::fromHex("5cfc8dbbb6aaa32867e374f871c33eb3");
  const QByteArray mac = QMessageAuthenticationCode::hash(kAppKey, machineId, QCryptographicHash::Sha256);
  // The first 16 of the 32 digest bytes become 32 hex digits.
  return QString::fromLatin1(mac.left(16).toHex());
}

QString localMachineSerial() {
  const QByteArray id = QSysInfo::machineUniqueId();
  // With the host name as fallback, renaming the machine changes its serial, and a row under the
  // old one is no longer matched.
  return machineSerialFor(id.isEmpty() ? QSysInfo::machineHostName().toUtf8() : id);
}

}  // namespace tovak::app
