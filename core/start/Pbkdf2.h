#pragma once

#include <QByteArray>

// PBKDF2 with HMAC-SHA256 (RFC 8018), on Qt Core alone: the first length
// bytes of the derived key. Empty for iterations < 1 or length < 1.
QByteArray pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations, int length);
