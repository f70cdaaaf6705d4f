#include "core/start/StartPassword.h"

#include "common/AnsiCodec.h"
#include "common/Folders.h"
#include "common/TextFile.h"
#include "core/start/Pbkdf2.h"

#include <QList>
#include <QRandomGenerator>
#include <optional>

namespace {

constexpr char kScheme[] = "pbkdf2_sha256";

QByteArray digest(const QString& password, const QByteArray& salt, int iterations, int length) {
    return pbkdf2Sha256(password.toUtf8(), salt, iterations, length);
}

// Compares without stopping at the first difference.
bool sameBytes(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return diff == 0;
}

struct Hashed {
    int iterations = 0;
    QByteArray salt;
    QByteArray digest;
};

std::optional<Hashed> parseHashed(const QByteArray& stored) {
    const QList<QByteArray> parts = stored.trimmed().split('$');
    if (parts.size() != 4 || parts.at(0) != QByteArrayView(kScheme))
        return std::nullopt;
    bool ok = false;
    Hashed hashed;
    hashed.iterations = parts.at(1).toInt(&ok);
    if (!ok || hashed.iterations < 1 || hashed.iterations > StartPasswordSettings::maxIterations)
        return std::nullopt;
    const auto salt = QByteArray::fromBase64Encoding(parts.at(2), QByteArray::AbortOnBase64DecodingErrors);
    const auto value = QByteArray::fromBase64Encoding(parts.at(3), QByteArray::AbortOnBase64DecodingErrors);
    if (!salt || !value || salt.decoded.isEmpty() || value.decoded.size() < 16 || value.decoded.size() > 64)
        return std::nullopt;
    hashed.salt = salt.decoded;
    hashed.digest = value.decoded;
    return hashed;
}

bool isLegacy(const QByteArray& stored) {
    return !stored.isEmpty() && stored.size() <= StartPasswordSettings::legacyMaxLength &&
           !stored.startsWith(QByteArray(kScheme) + '$');
}

bool hasByteOrderMark(const QByteArray& file) {
    return file.startsWith("\xEF\xBB\xBF") || file.startsWith("\xFF\xFE") || file.startsWith("\xFE\xFF");
}

bool matchesForm(const QByteArray& stored, const QString& typed) {
    if (const auto hashed = parseHashed(stored))
        return sameBytes(digest(typed, hashed->salt, hashed->iterations, int(hashed->digest.size())),
                         hashed->digest);
    if (!isLegacy(stored))
        return false;
    QByteArray plain = stored;
    for (char& byte : plain)
        byte = char(quint8(byte) ^ StartPasswordSettings::legacyScrambleByte);
    // The bytes were written in the system's code page of the time.
    return AnsiCodec::decode(plain) == typed;
}

} // namespace

namespace StartPassword {

QString path() {
    return Folders::dataFolder() + QStringLiteral("OsobniJmenoTemp.ext");
}

bool isSet() {
    return TextFile::exists(path());
}

QByteArray hashedForm(const QString& password, const QByteArray& salt, int iterations) {
    return QByteArray(kScheme) + '$' + QByteArray::number(iterations) + '$' + salt.toBase64() + '$' +
           digest(password, salt, iterations, StartPasswordSettings::digestBytes).toBase64();
}

QByteArray hashedForm(const QString& password) {
    QByteArray salt(StartPasswordSettings::saltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    return hashedForm(password, salt, StartPasswordSettings::iterations);
}

QByteArray storedBytes(const QByteArray& file) {
    if (!hasByteOrderMark(file))
        return file;
    // An editor read the bytes as text of the code page and saved that
    // text with a mark: the code page gives the bytes back. A hashed line
    // is ASCII and comes back as it was.
    const QByteArray meant = AnsiCodec::encodeAnsi(AnsiCodec::decode(file));
    return parseHashed(meant) || isLegacy(meant) ? meant : file;
}

StoredForm storedForm(const QByteArray& file) {
    const QByteArray stored = storedBytes(file);
    if (parseHashed(stored))
        return StoredForm::Hashed;
    return isLegacy(stored) ? StoredForm::Legacy : StoredForm::Invalid;
}

bool matches(const QByteArray& file, const QString& typed) {
    const QByteArray stored = storedBytes(file);
    // Scrambled bytes of their own may begin like a UTF-16 mark ("Z[" does):
    // the file as it stands counts as well.
    return matchesForm(stored, typed) || (stored != file && matchesForm(file, typed));
}

bool check(const QString& typed) {
    const auto stored = TextFile::readBytes(path());
    return stored && matches(*stored, typed);
}

Result<bool> save(const QString& password) {
    // Not told by itself: removing needs no folder, and the write below
    // fails naming the password file.
    static_cast<void>(Folders::ensureFolder(Folders::dataFolder()));
    if (password.isEmpty()) {
        TextFile::remove(path());
        return isSet();
    }
    if (const Status written = TextFile::writeBytes(path(), hashedForm(password)); !written)
        return written.failure();
    return true;
}

} // namespace StartPassword
