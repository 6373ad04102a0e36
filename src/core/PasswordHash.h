#pragma once
#include <QString>

namespace tovak {

// Salted PBKDF2-HMAC-SHA256, salt and hash kept together in one text:
// "pbkdf2_sha256$<iterations>$<salt base64>$<hash base64>".
QString hashPassword(const QString& password);
bool isPasswordHash(const QString& stored);
// A stored hash matches by hash; any other stored text matches only the equal text.
// A missing (null) stored value matches nothing.
bool passwordMatches(const QString& stored, const QString& typed);

}  // namespace tovak
