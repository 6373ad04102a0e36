#include "app/Online.h"

#include <QSysInfo>

#include "db/Query.h"

namespace tovak::app {

Result<QSqlQuery> queryOnline(db::Database& main) {
  return db::exec(main, QStringLiteral("SELECT * FROM \"上線\""));
}

Status recordStation(db::Database& main, const LoginState& login) {
  db::Transaction tx(main);
  auto found = db::scalar(main, QStringLiteral("SELECT count(*) FROM \"上線\" WHERE \"本機序號\" = ?"),
                          {login.LocalMachineSerial});
  if (!found) return found.error();
  const Status s =
      found->toInt() > 0
          ? db::execute(main, QStringLiteral("UPDATE \"上線\" SET \"帳號\" = ?, \"電腦編號\" = ? WHERE \"本機序號\" = ?"),
                        {login.CurrentUserName, login.StationCode, login.LocalMachineSerial})
          : db::execute(main, QStringLiteral("INSERT INTO \"上線\" (\"帳號\", \"電腦編號\", \"本機序號\") VALUES (?, ?, ?)"),
                        {login.CurrentUserName, login.StationCode, login.LocalMachineSerial});
  if (!s) return s;
  return tx.commit();
}

Status removeStation(db::Database& main, const QString& serial) {
  return db::execute(main, QStringLiteral("DELETE FROM \"上線\" WHERE \"本機序號\" = ?"), {serial});
}

QString localMachineSerial() {
  const QByteArray id = QSysInfo::machineUniqueId();
  if (!id.isEmpty()) return QString::fromLatin1(id.left(100));
  return QSysInfo::machineHostName().left(100);
}

}  // namespace tovak::app
