#pragma once

#include "common/Result.h"

#include <QByteArray>
#include <QString>

// Settings of the start password file.
struct StartPasswordSettings {
    // Files of older versions hold each password byte combined by exclusive-or
    // with this byte; they are still accepted and replaced by the hashed form
    // at the next save.
    static constexpr quint8 legacyScrambleByte = 0xA5;
    static constexpr int legacyMaxLength = 20;
    // PBKDF2-HMAC-SHA256 of the password's UTF-8 bytes.
    static constexpr int iterations = 310000;
    static constexpr int saltBytes = 16;
    static constexpr int digestBytes = 32;
    // The most iterations a file may ask for: a few times what is written,
    // so a damaged or planted file cannot stall the prompt for seconds per
    // attempt. A larger count makes the file one of neither form.
    static constexpr int maxIterations = 4 * iterations;
};

// The start password file OsobniJmenoTemp.ext in DataFolder. Its presence
// makes a password required at start. The password itself is never stored:
// the file holds one line "pbkdf2_sha256$<iterations>$<salt>$<digest>"
// (salt and digest in Base64).
namespace StartPassword {

QString path();
bool isSet();

// The hashed line for a password with a fresh random salt.
QByteArray hashedForm(const QString& password);
QByteArray hashedForm(const QString& password, const QByteArray& salt, int iterations);

// The bytes a file stands for: a file an editor saved with a byte-order
// mark (UTF-8, or UTF-16 as Notepad's "Unicode") is read as the other text
// files are and taken back to the code page's bytes; any other file as it is.
QByteArray storedBytes(const QByteArray& file);

enum class StoredForm { Hashed, Legacy, Invalid };
StoredForm storedForm(const QByteArray& file);

// Whether the typed text is the password the file's bytes stand for; an
// invalid form matches nothing.
bool matches(const QByteArray& file, const QString& typed);

// Reads the file anew and checks the typed text; a file that cannot be read
// refuses every password.
bool check(const QString& typed);

// Writes the hashed form of a password (an empty password removes the file).
// Creates DataFolder when missing; fails when the file cannot be written.
// Gives whether a password is set afterwards.
Result<bool> save(const QString& password);

} // namespace StartPassword
