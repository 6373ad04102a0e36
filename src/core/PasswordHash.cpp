#include "core/PasswordHash.h"

#include <QByteArray>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>

namespace tovak {
namespace {
const QString kPrefix = QStringLiteral("pbkdf2_sha256");
constexpr int kIterations = 20000;
constexpr int kKeyBytes = 32;

QByteArray pbkdf2(const QByteArray& password, const QByteArray& salt, int iterations) {
  QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
  QByteArray block = salt;
  block.append(char(0)).append(char(0)).append(char(0)).append(char(1));
  mac.addData(block);
  QByteArray u = mac.result();
  QByteArray out = u;
  for (int i = 1; i < iterations; ++i) {
    mac.reset();
    mac.addData(u);
    u = mac.result();
    for (int j = 0; j < out.size(); ++j) out[j] = char(out[j] ^ u[j]);
  }
  return out.left(kKeyBytes);
}
}  // namespace

QString hashPassword(const QString& password) {
  QByteArray salt(16, Qt::Uninitialized);
  for (auto& c : salt) c = char(QRandomGenerator::system()->bounded(256));
  const QByteArray key = pbkdf2(password.toUtf8(), salt, kIterations);
  return QStringList{kPrefix, QString::number(kIterations), QString::fromLatin1(salt.toBase64()),
                     QString::fromLatin1(key.toBase64())}
      .join(QLatin1Char('$'));
}

bool isPasswordHash(const QString& stored) {
  const QStringList parts = stored.split(QLatin1Char('$'));
  return parts.size() == 4 && parts[0] == kPrefix && parts[1].toInt() > 0;
}

bool passwordMatches(const QString& stored, const QString& typed) {
  if (stored.isNull()) return false;
  if (!isPasswordHash(stored)) return stored == typed;
  const QStringList parts = stored.split(QLatin1Char('$'));
  const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
  const QByteArray expected = QByteArray::fromBase64(parts[3].toLatin1());
  const QByteArray got = pbkdf2(typed.toUtf8(), salt, parts[1].toInt());
  // Constant-time compare.
  if (got.size() != expected.size()) return false;
  unsigned char diff = 0;
  for (int i = 0; i < got.size(); ++i) diff |= static_cast<unsigned char>(got[i] ^ expected[i]);
  return diff == 0;
}

}  // namespace tovak
