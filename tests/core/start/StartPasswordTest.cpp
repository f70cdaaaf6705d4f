/*
 * Tests StartPassword, which keeps the start password in one file in one of two forms. The hashed
 * form is a line "pbkdf2_sha256$iterations$salt$digest" with base64 salt and digest. The legacy
 * form has each password byte XORed with one scramble byte. The tests check the derivation against
 * known digests, and that save writes a freshly salted line holding no form of the password. They
 * check that matches and check agree for every stored form, and that iteration counts above a cap
 * are refused. They also check that a file re-saved with a byte-order mark still yields its
 * original bytes.
 */
#include "support/core/CoreEnvironment.h"
#include "support/core/StepFailure.h"

#include "common/AnsiCodec.h"
#include "common/FileMessages.h"
#include "core/start/Pbkdf2.h"
#include "core/start/StartPassword.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <cerrno>

namespace {

// XOR with legacyScrambleByte is its own inverse, so the same function both scrambles and
// unscrambles.
QByteArray legacyForm(const QByteArray& plainBytes) {
    QByteArray stored = plainBytes;
    for (char& byte : stored)
        byte = char(quint8(byte) ^ StartPasswordSettings::legacyScrambleByte);
    return stored;
}

// Split on '$', the line gives scheme, iterations, salt and digest, so field 3 is the digest. A
// line with fewer fields yields an empty digest.
QByteArray digestOf(const QByteArray& hashedLine) {
    return QByteArray::fromBase64(hashedLine.split('$').value(3));
}

class StartPasswordTest : public CoreTest {};

// PBKDF2-HMAC-SHA256 test vectors (RFC 7914 and the common SHA-256 set).
struct VectorCase {
    const char* password;
    const char* salt;
    int iterations;
    const char* digestHex;
};

const VectorCase kVectors[] = {
    {"password", "salt", 1, "1205e6fc161dddfb14f8287977a37bcd63783cab6d92f937beb974ae29ac28af"},
    {"password", "salt", 2, "ae47278a53b4057655595c429dcdabb20d3bd8ece4dcaa1d80193424c1e15c69"},
    {"password", "salt", 4096, "c5e99f135ad1f1ab1a7a8b1647f2e6c444cbc2788dc83cdd2b05aa5405d79f43"},
    {"passwd", "salt", 1, "55a1fa4ae808556f7f2768adb58865222bdc39ffaea92a38ec66276b6d81d7a5"},
};

TEST_F(StartPasswordTest, HashIsStandardPbkdf2HmacSha256) {
    for (const VectorCase& c : kVectors) {
        // hashedForm accepts a fixed salt and iteration count, so the line is predictable and each
        // field can be checked on its own.
        const QByteArray line =
            StartPassword::hashedForm(QString::fromUtf8(c.password), c.salt, c.iterations);
        EXPECT_EQ(line.split('$').value(1), QByteArray::number(c.iterations));
        EXPECT_EQ(QByteArray::fromBase64(line.split('$').value(2)), QByteArray(c.salt));
        EXPECT_EQ(digestOf(line).toHex(), QByteArray(c.digestHex)) << c.password << " " << c.iterations;
    }
}

// Stored files ask for digests of 16 to 64 bytes: one block, several blocks
// and a part block, against digests from an independent implementation
// (Python's hashlib.pbkdf2_hmac).
TEST_F(StartPasswordTest, DerivationGivesEveryDigestLength) {
    struct Case {
        QByteArray password;
        QByteArray salt;
        int iterations;
        int length;
        const char* digestHex;
    };
    // The lengths 16, 32, 33 and 64 fall under one 32-byte SHA-256 block, exactly on one block,
    // one byte into a second block, and on two blocks. The 33-byte digest begins with the
    // two-iteration vector above because the first block does not depend on the length asked for.
    const Case cases[] = {
        {"", "s", 1, 16, "865699bf1f9f41407b9ec39772d829bf"},
        {"Tajné heslo 42", "0123456789abcdef", 3, 32,
         "67ba827a118d6adcdf1fef076182998fcf616809c3285565eb1eafca58568c35"},
        {"password", "salt", 2, 33, "ae41e504839b26322f11eed563868867d60fd24302605268135b5b06e69ca9592e"},
        {"passwd", "salt", 100, 64,
         "9aefe7250d0c5b2bbd7ee32458c057f97aeb564a1c8833f2d93b198af187970770790dd556950e34b95d8075be864528"
         "531e3d159c907684805d591126e9f6ee"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pbkdf2Sha256(c.password, c.salt, c.iterations, c.length).toHex(), QByteArray(c.digestHex))
            << c.iterations << " " << c.length;
}

TEST_F(StartPasswordTest, SavedFileIsOneSaltedLineWithoutThePassword) {
    const QString password = QStringLiteral("Tajné heslo 42");
    // save's value is true once a non-empty password is stored. The password is saved twice so the
    // two salts can be compared.
    ASSERT_TRUE(StartPassword::save(password).value());
    const QByteArray first = readFileBytes(StartPassword::path());
    ASSERT_TRUE(StartPassword::save(password).value());
    const QByteArray second = readFileBytes(StartPassword::path());

    const QList<QByteArray> parts = first.split('$');
    // The line must have four fields: at least 100000 iterations, a 16-byte salt and a 32-byte
    // digest, with no line break.
    ASSERT_EQ(parts.size(), 4);
    EXPECT_EQ(parts.at(0), "pbkdf2_sha256");
    EXPECT_GE(parts.at(1).toInt(), 100000);
    EXPECT_EQ(QByteArray::fromBase64(parts.at(2)).size(), 16);
    EXPECT_EQ(QByteArray::fromBase64(parts.at(3)).size(), 32);
    EXPECT_FALSE(first.contains('\n'));
    EXPECT_FALSE(first.contains('\r'));
    EXPECT_EQ(StartPassword::storedForm(first), StartPassword::StoredForm::Hashed);
    // A fresh salt each time.
    EXPECT_NE(first.split('$').value(2), second.split('$').value(2));
    // The password must not appear in either saved line in any of these encodings: UTF-8, the ANSI
    // code page, raw UTF-16, the legacy scramble, or base64 of UTF-8.
    for (const QByteArray& form :
         {password.toUtf8(), AnsiCodec::encode(password),
          QByteArray(reinterpret_cast<const char*>(password.utf16()), password.size() * 2),
          legacyForm(password.toUtf8()), password.toUtf8().toBase64()}) {
        EXPECT_FALSE(first.contains(form));
        EXPECT_FALSE(second.contains(form));
    }
    EXPECT_TRUE(StartPassword::check(password));
    // Only the case of the first letter differs, so check compares the password exactly.
    EXPECT_FALSE(StartPassword::check(QStringLiteral("tajné heslo 42")));
}

struct MatchCase {
    const char* name;
    QByteArray stored;
    QString typed;
    bool matches;
};

// Hashed lines with few iterations keep the table quick; the count is read
// from the line.
const QByteArray kHashedAbc = StartPassword::hashedForm(QStringLiteral("abc"), "0123456789abcdef", 1000);

// The legacy form matches up to 20 bytes, and 21 bytes match nothing. The malformed hashed lines
// (bad base64, zero or huge iterations, another scheme, a short digest) must all refuse even the
// right password, and an empty file refuses an empty password.
const MatchCase kMatchCases[] = {
    {"hashedRight", kHashedAbc, "abc", true},
    {"hashedWithLineBreak", kHashedAbc + "\r\n", "abc", true},
    {"hashedWrong", kHashedAbc, "abd", false},
    {"hashedCase", kHashedAbc, "ABC", false},
    {"hashedPrefix", kHashedAbc, "ab", false},
    {"hashedEmpty", kHashedAbc, "", false},
    {"legacyRight", legacyForm("Heslo1"), "Heslo1", true},
    {"legacyCase", legacyForm("Heslo1"), "heslo1", false},
    {"legacyLonger", legacyForm("Heslo1"), "Heslo12", false},
    {"legacyShorter", legacyForm("Heslo1"), "Heslo", false},
    {"legacyTwentyBytes", legacyForm("12345678901234567890"), "12345678901234567890", true},
    {"legacyCodePage", legacyForm("P\xF8\xEDli\x9A"), QStringLiteral("Příliš"), true},
    {"legacyCodePageWrong", legacyForm("P\xF8\xEDli\x9A"), QStringLiteral("Prilis"), false},
    // Scrambled "Z[" is FF FE, a UTF-16 mark: the bytes as they are still count.
    {"legacyLikeAMark", legacyForm("Z[ab"), "Z[ab", true},
    {"emptyFile", "", "", false},
    {"tooLongForLegacy", legacyForm("123456789012345678901"), "123456789012345678901", false},
    {"badBase64", "pbkdf2_sha256$1000$!!!!$AAAA", "abc", false},
    {"zeroIterations", "pbkdf2_sha256$0$MDEyMzQ1Njc4OWFiY2RlZg==$" + kHashedAbc.split('$').value(3), "abc",
     false},
    {"hugeIterations", "pbkdf2_sha256$2000000000$MDEyMzQ1Njc4OWFiY2RlZg==$" + kHashedAbc.split('$').value(3),
     "abc", false},
    {"otherScheme", "pbkdf2_sha1$1000$MDEyMzQ1Njc4OWFiY2RlZg==$" + kHashedAbc.split('$').value(3), "abc",
     false},
    {"shortDigest", "pbkdf2_sha256$1000$MDEyMzQ1Njc4OWFiY2RlZg==$AAAA", "abc", false},
};

// The iteration count is bounded before any hashing: a file asking for
// more than a few times the written count is of neither form.
TEST_F(StartPasswordTest, IterationCountBeyondTheCapIsNoHashedForm) {
    // The salt and digest fields are taken from kHashedAbc, so only the iteration count varies
    // between the lines.
    const QByteArray tail = "$MDEyMzQ1Njc4OWFiY2RlZg==$" + kHashedAbc.split('$').value(3);
    const struct {
        int iterations;
        StartPassword::StoredForm form;
    } cases[] = {
        {StartPasswordSettings::iterations, StartPassword::StoredForm::Hashed},
        {StartPasswordSettings::maxIterations, StartPassword::StoredForm::Hashed},
        {StartPasswordSettings::maxIterations + 1, StartPassword::StoredForm::Invalid},
        {10000000, StartPassword::StoredForm::Invalid},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.iterations);
        const QByteArray line = "pbkdf2_sha256$" + QByteArray::number(c.iterations) + tail;
        EXPECT_EQ(StartPassword::storedForm(line), c.form);
    }
    // Refused without running the hash: the same answer as any bad file.
    writeFileBytes(StartPassword::path(), "pbkdf2_sha256$10000000" + tail);
    // check returns false here, just as it does for a missing or malformed file.
    EXPECT_FALSE(StartPassword::check(QStringLiteral("abc")));
}

class PasswordMatchTest : public CoreTest, public ::testing::WithParamInterface<MatchCase> {};

TEST_P(PasswordMatchTest, ChecksTheStoredForm) {
    const MatchCase& c = GetParam();
    // matches works on bytes in memory while check reads the file anew, so both paths must give
    // the same answer for every case.
    EXPECT_EQ(StartPassword::matches(c.stored, c.typed), c.matches);
    // The same through the file, read anew.
    writeFileBytes(StartPassword::path(), c.stored);
    EXPECT_EQ(StartPassword::check(c.typed), c.matches);
}

INSTANTIATE_TEST_SUITE_P(Cases, PasswordMatchTest, ::testing::ValuesIn(kMatchCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A file an editor on Windows saved again: it read the bytes as text of its
// code page and wrote that text with a byte-order mark. Every form reads
// as the file it was, hashed and scrambled alike.
TEST_F(StartPasswordTest, FileSavedWithAByteOrderMarkKeepsItsPassword) {
    // The code-page legacy case relies on encodeAnsi giving exactly these bytes for "Příliš"; this
    // assertion fails first if it does not.
    ASSERT_EQ(AnsiCodec::encodeAnsi(QStringLiteral("Příliš")), QByteArray("P\xF8\xEDli\x9A"));
    const struct {
        const char* name;
        QByteArray stored;
        QString password;
        StartPassword::StoredForm form;
    } files[] = {
        {"hashed", kHashedAbc, "abc", StartPassword::StoredForm::Hashed},
        {"hashedWithLineBreak", kHashedAbc + "\r\n", "abc", StartPassword::StoredForm::Hashed},
        {"legacy", legacyForm("Heslo1"), "Heslo1", StartPassword::StoredForm::Legacy},
        {"legacyCodePage", legacyForm("P\xF8\xEDli\x9A"), QStringLiteral("Příliš"),
         StartPassword::StoredForm::Legacy},
        {"legacyTwentyBytes", legacyForm("12345678901234567890"), "12345678901234567890",
         StartPassword::StoredForm::Legacy},
    };
    // The editor is modelled by decoding the stored bytes as windows-1250 and writing that text
    // back as UTF-8 with a mark, or as UTF-16 in either byte order.
    QStringDecoder codePage("windows-1250");
    ASSERT_TRUE(codePage.isValid());
    for (const auto& file : files) {
        const QString text = codePage.decode(file.stored);
        const struct {
            const char* name;
            QByteArray bytes;
        } marks[] = {
            {"utf8", "\xEF\xBB\xBF" + text.toUtf8()},
            {"utf16le", AnsiCodec::encode(text, AnsiCodec::Encoding::Utf16LE)},
            {"utf16be", AnsiCodec::encode(text, AnsiCodec::Encoding::Utf16BE)},
        };
        for (const auto& mark : marks) {
            SCOPED_TRACE(std::string(file.name) + " " + mark.name);
            // From every marked form, storedBytes must give back exactly the original bytes, so
            // form detection and matching see the file as it was before the editor.
            EXPECT_EQ(StartPassword::storedBytes(mark.bytes), file.stored);
            EXPECT_EQ(StartPassword::storedForm(mark.bytes), file.form);
            EXPECT_TRUE(StartPassword::matches(mark.bytes, file.password));
            // Appending one character must fail, so a marked file still needs the exact password.
            EXPECT_FALSE(StartPassword::matches(mark.bytes, file.password + QLatin1Char('x')));
            writeFileBytes(StartPassword::path(), mark.bytes);
            EXPECT_TRUE(StartPassword::check(file.password));
            EXPECT_FALSE(StartPassword::check(QStringLiteral("wrong")));
        }
    }
}

TEST_F(StartPasswordTest, MissingOrUnreadableFileRefusesEveryPassword) {
    // With no file, isSet is false and check refuses even an empty password.
    EXPECT_FALSE(StartPassword::isSet());
    EXPECT_FALSE(StartPassword::check(QString()));
    EXPECT_FALSE(StartPassword::check(QStringLiteral("abc")));
    // A folder where the file should be cannot be read either.
    QDir().mkpath(StartPassword::path());
    EXPECT_FALSE(StartPassword::isSet());
    EXPECT_FALSE(StartPassword::check(QString()));
}

TEST_F(StartPasswordTest, EmptyPasswordRemovesTheFile) {
    ASSERT_TRUE(StartPassword::save(QStringLiteral("x")).value());
    EXPECT_TRUE(StartPassword::isSet());
    // An empty password removes the file, and save's value is then false.
    EXPECT_FALSE(StartPassword::save(QString()).value());
    EXPECT_FALSE(QFile::exists(StartPassword::path()));
    // Removing when there is none is fine as well.
    EXPECT_FALSE(StartPassword::save(QString()).value());
}

TEST_F(StartPasswordTest, SaveCreatesTheDataFolder) {
    // With the data folder removed, save must create it before writing.
    QDir(TestEnv::dataFolder()).removeRecursively();
    ASSERT_TRUE(StartPassword::save(QStringLiteral("x")).value());
    EXPECT_TRUE(StartPassword::isSet());
}

TEST_F(StartPasswordTest, SaveThatCannotWriteFails) {
    // DataFolder is a file: nothing can be written into it, and the message says so.
    QDir(TestEnv::dataFolder()).removeRecursively();
    // The expected failure names the password file's path with ENOTDIR, not the blocking file
    // written here.
    writeFileBytes(TestEnv::dataBase() + QStringLiteral("/Tessaro"), "not a folder");
    EXPECT_EQ(stepFailure([] { return StartPassword::save(QStringLiteral("x")); }),
              FileMessages::notWritten(StartPassword::path(), ENOTDIR).message());
}

} // namespace
