#include "app/RuntimeFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace tovak::app {

void provideRuntimeFolder() {
  if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
  QString user = qEnvironmentVariable("USER");
  if (user.isEmpty()) user = qEnvironmentVariable("LOGNAME");
  if (user.isEmpty()) user = QString::number(getuid());
  const QString folder = QDir(QDir::tempPath()).filePath(QStringLiteral("runtime-") + user);
  if (!QDir().mkpath(folder)) return;
  const QFileInfo info(folder);
  // Only a folder of this user's own, not a link to one someone else may read.
  if (info.isSymLink() || !info.isDir() || info.ownerId() != getuid() || !info.isWritable()) return;
  constexpr auto ownerOnly =
      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
  if (!QFile::setPermissions(folder, ownerOnly)) return;
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
}

}  // namespace tovak::app
