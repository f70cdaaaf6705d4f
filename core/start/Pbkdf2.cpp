/*
 * Derives the key in blocks with one HMAC-SHA256 object keyed by the password, which is reset
 * before each use.
 */
#include "core/start/Pbkdf2.h"

#include <QMessageAuthenticationCode>

QByteArray pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations, int length) {
    QByteArray key;
    if (iterations < 1 || length < 1)
        return key;
    QMessageAuthenticationCode hmac(QCryptographicHash::Sha256, password);
    for (quint32 block = 1; key.size() < length; ++block) {
        // Each block's HMAC takes the salt followed by the big-endian block number. A 40-byte
        // length runs two 32-byte blocks, and the key is then cut to 40 bytes.
        const char counter[4] = {char(block >> 24), char(block >> 16), char(block >> 8), char(block)};
        hmac.reset();
        hmac.addData(salt);
        hmac.addData(counter, 4);
        QByteArray u = hmac.result();
        QByteArray t = u;
        for (int i = 1; i < iterations; ++i) {
            hmac.reset();
            hmac.addData(u);
            u = hmac.result();
            for (qsizetype j = 0; j < t.size(); ++j)
                t[j] = char(t.at(j) ^ u.at(j));
        }
        key += t;
    }
    key.truncate(length);
    return key;
}
