#pragma once
#include <QString>

#include <cstddef>

namespace tovak {

// New hashes are libsodium's Argon2id strings ("$argon2id$v=19$m=...,t=...,p=...$salt$hash").
// Hashes of the older form "pbkdf2_sha256$<iterations>$<salt base64>$<hash base64>" still
// verify; the login replaces them.
QString hashPassword(const QString& password);
bool isPasswordHash(const QString& stored);
// A stored hash matches by hash; any other stored text matches only the equal text.
// A missing (null) stored value matches nothing.
bool passwordMatches(const QString& stored, const QString& typed);
// A stored password that is not in the current hash form (plain text, older form or older
// parameters); it is replaced once the user has typed it.
bool passwordNeedsRehash(const QString& stored);

// The work a new hash costs: libsodium's operations and memory limits. The program uses
// libsodium's interactive limits; tests lower them, since every new book hashes a password.
struct PasswordHashCost {
  unsigned long long ops;
  std::size_t memBytes;
};
PasswordHashCost programPasswordHashCost();
// Gives back the cost it replaces.
PasswordHashCost setPasswordHashCost(PasswordHashCost cost);

}  // namespace tovak
