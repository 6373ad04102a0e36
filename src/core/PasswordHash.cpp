/*
 * Turns a typed password into a storable Argon2id string and checks typed text against whatever
 * form is stored. Matching picks its path from the stored text: the Argon2id prefix goes to
 * libsodium, a well-formed four-part "$" text to PBKDF2, anything else to plain equality. The
 * process-wide gCost steers both new hashes and the rehash test, so changing it makes hashes of
 * another cost due for replacement.
 */
#include "core/PasswordHash.h"

#include <QByteArray>
#include <QMessageAuthenticationCode>
#include <QStringList>

#include <sodium.h>

#include <stdexcept>

namespace tovak {
namespace {
const QString kOldPrefix = QStringLiteral("pbkdf2_sha256");
constexpr int kOldKeyBytes = 32;
constexpr PasswordHashCost kProgramCost{crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
PasswordHashCost gCost = kProgramCost;

// The static runs sodium_init once, on first use; a failed start is remembered, so later calls
// throw too.
void initSodium() {
  static const bool ready = sodium_init() >= 0;
  if (!ready) throw std::runtime_error("libsodium cannot start");
}

bool isArgon2(const QString& stored) { return stored.startsWith(QLatin1String(crypto_pwhash_argon2id_STRPREFIX)); }

QStringList oldParts(const QString& stored) {
  QStringList parts = stored.split(QLatin1Char('$'));
  // toInt gives 0 for text that is no number, so such a value is not taken for an older hash.
  if (parts.size() == 4 && parts[0] == kOldPrefix && parts[1].toInt() > 0) return parts;
  return {};
}

// The older hashes: PBKDF2-HMAC-SHA256, one block. Kept only to verify them.
QByteArray pbkdf2(const QByteArray& password, const QByteArray& salt, int iterations) {
  QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
  // PBKDF2 appends the block number, here 1, as four big-endian bytes; the explicit length keeps
  // the zero bytes.
  mac.addData(salt + QByteArray("\0\0\0\1", 4));
  QByteArray u = mac.result();
  QByteArray out = u;
  // Starts at 1 because out already holds the first round: 3 iterations give u1 ^ u2 ^ u3.
  for (int i = 1; i < iterations; ++i) {
    mac.reset();
    mac.addData(u);
    u = mac.result();
    for (int j = 0; j < out.size(); ++j) out[j] = char(out[j] ^ u[j]);
  }
  return out.left(kOldKeyBytes);
}
}  // namespace

PasswordHashCost programPasswordHashCost() { return kProgramCost; }

PasswordHashCost setPasswordHashCost(PasswordHashCost cost) {
  const PasswordHashCost before = gCost;
  gCost = cost;
  return before;
}

QString hashPassword(const QString& password) {
  initSodium();
  const QByteArray typed = password.toUtf8();
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str_alg(out, typed.constData(), size_t(typed.size()), gCost.ops, gCost.memBytes,
                            crypto_pwhash_ALG_ARGON2ID13) != 0)
    throw std::runtime_error("out of memory hashing a password");
  return QString::fromLatin1(out);
}

bool isPasswordHash(const QString& stored) { return isArgon2(stored) || !oldParts(stored).isEmpty(); }

bool passwordMatches(const QString& stored, const QString& typed) {
  // A null QString equals an empty one, so without this an empty typed text would match a missing
  // password.
  if (stored.isNull()) return false;
  const QByteArray text = typed.toUtf8();
  if (isArgon2(stored)) {
    initSodium();
    const QByteArray hash = stored.toLatin1();
    return crypto_pwhash_str_verify(hash.constData(), text.constData(), size_t(text.size())) == 0;
  }
  const QStringList parts = oldParts(stored);
  if (parts.isEmpty()) return stored == typed;
  const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
  const QByteArray expected = QByteArray::fromBase64(parts[3].toLatin1());
  const QByteArray got = pbkdf2(text, salt, parts[1].toInt());
  initSodium();
  // The sizes are compared first because sodium_memcmp reads the same number of bytes from both
  // sides.
  return got.size() == expected.size() && sodium_memcmp(got.constData(), expected.constData(), size_t(got.size())) == 0;
}

bool passwordNeedsRehash(const QString& stored) {
  if (!isArgon2(stored)) return true;
  initSodium();
  return crypto_pwhash_str_needs_rehash(stored.toLatin1().constData(), gCost.ops, gCost.memBytes) != 0;
}

}  // namespace tovak
