#pragma once
#include <QString>
#include <QStringList>
#include <QSqlQuery>

#include "core/LoginState.h"
#include "core/Result.h"
#include "db/Database.h"

namespace tovak::app {

// Signed-on workstations (server profile): one row of 上線 per workstation, with its
// stored columns 帳號, 電腦編號, 本機序號.
Result<QSqlQuery> queryOnline(db::Database& main);
// Adds or updates this workstation's row, keyed by LocalMachineSerial.
Status recordStation(db::Database& main, const LoginState& login);
Status removeStation(db::Database& main, const QString& localMachineSerial);

// Identifies this workstation among those sharing one server database: 32 hex digits
// derived from /etc/machine-id (or the host name), never the id itself.
QString localMachineSerial();
QString machineSerialFor(const QByteArray& machineId);

}  // namespace tovak::app
