/*
 * Checks that OwnerFingerprint::take gives bytes that change when, and only when, one owner's own
 * stored files change. Each parameterized case stores two owners and takes the fingerprint twice
 * to show it is stable. It then applies one change and compares a third take with the first. The
 * other tests check two things: a missing, an empty and an unreadable file give three distinct
 * fingerprints, and unusable names fail with OwnerNameNotUsable.
 */
#include "core/record/OwnerFingerprint.h"
#include "common/ErrorTexts.h"

#include "support/core/CoreEnvironment.h"

#include "core/record/OwnerFields.h"
#include "core/record/OwnerRecord.h"

#include <QDir>
#include <QFile>
#include <functional>

namespace {

// The owner "Jan", also stored below, is a prefix of this name. A fingerprint that matched files
// by name prefix would therefore pick up that owner's fields.
const QString kOwner = QStringLiteral("Jan Novák");

// value() is taken unchecked, which holds only because every owner name passed here is accepted by
// OwnerRecord.
QString field(const QString& owner, const char* suffix) {
    return OwnerRecord::dataPath(owner, QLatin1String(suffix)).value();
}

// A stored owner: the owner-list file and two field files.
void storeOwner(const QString& owner) {
    // The owner-list file holds the owner's name as UTF-8.
    writeFileBytes(OwnerRecord::ownerListPath(owner).value(), owner.toUtf8());
    writeFileBytes(field(owner, "_Telefon.ext"), "123 456");
    writeFileBytes(field(owner, "_CPU.ext"), "Core 2\r\n");
}

// noticed tells whether the change must alter the fingerprint taken before it.
struct ChangeCase {
    const char* name;
    std::function<void()> change;
    bool noticed;
};

// Lets gtest print a case by its name instead of dumping the struct with its std::function.
void PrintTo(const ChangeCase& c, std::ostream* out) {
    *out << c.name;
}

// The same-size edit shows that content is compared, not just sizes. lastFieldAdded uses the final
// entry of OwnerFields, so the whole field list must be covered.
const ChangeCase kChanges[] = {
    {"fieldContentSameSize", [] { writeFileBytes(field(kOwner, "_Telefon.ext"), "123 457"); }, true},
    {"fieldEmptied", [] { writeFileBytes(field(kOwner, "_Telefon.ext"), ""); }, true},
    {"fieldAdded", [] { writeFileBytes(field(kOwner, "_Firma.ext"), ""); }, true},
    {"fieldRemoved", [] { QFile::remove(field(kOwner, "_CPU.ext")); }, true},
    {"lastFieldAdded", [] { writeFileBytes(field(kOwner, OwnerFields::fields().back().suffix), "x"); }, true},
    {"ownerListChanged", [] { writeFileBytes(OwnerRecord::ownerListPath(kOwner).value(), "Jan Novak"); },
     true},
    {"ownerListRemoved", [] { QFile::remove(OwnerRecord::ownerListPath(kOwner).value()); }, true},
    // Reading fails: not the same as the bytes it held, nor as no file.
    {"fieldUnreadable",
     [] {
         QFile::remove(field(kOwner, "_Telefon.ext"));
         // The path now exists, but reading it from its start fails. This gives a read failure
         // that file permissions, ignored by root, do not decide.
         QFile::link(QStringLiteral("/proc/self/mem"), field(kOwner, "_Telefon.ext"));
     },
     true},
    {"sameBytesWrittenAgain", [] { writeFileBytes(field(kOwner, "_Telefon.ext"), "123 456"); }, false},
    // The detail windows write these while the owner is open.
    {"detailFileWritten", [] { writeFileBytes(field(kOwner, "_Profily.ext"), "line\r\n"); }, false},
    {"otherOwnersField", [] { writeFileBytes(field(QStringLiteral("Jan"), "_Telefon.ext"), "1"); }, false},
    {"longerOwnersField", [] { writeFileBytes(field(QStringLiteral("Jan Nováková"), "_CPU.ext"), "1"); },
     false},
    {"otherOwnersList",
     [] { writeFileBytes(OwnerRecord::ownerListPath(QStringLiteral("Eva")).value(), "Eva"); }, false},
    {"unrelatedFile", [] { writeFileBytes(TestEnv::dataFolder() + "Settings.ini", "[x]\r\n"); }, false},
};

class OwnerFingerprintTest : public CoreTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(OwnerFingerprintTest, ChangesWithTheOwnersStoredFieldsOnly) {
    storeOwner(kOwner);
    // A second stored owner whose name is a prefix of kOwner, for the otherOwnersField case.
    storeOwner(QStringLiteral("Jan"));
    const QByteArray before = OwnerFingerprint::take(kOwner).value();
    EXPECT_EQ(OwnerFingerprint::take(kOwner).value(), before) << "taken twice alike";
    GetParam().change();
    // A change counts as noticed exactly when the third take differs from the first.
    EXPECT_EQ(OwnerFingerprint::take(kOwner).value() != before, GetParam().noticed);
}

// Each case's name becomes the test name, so names must be unique and valid identifiers.
INSTANTIATE_TEST_SUITE_P(Changes, OwnerFingerprintTest, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });

class OwnerFingerprintNameTest : public CoreTest {};

TEST_F(OwnerFingerprintNameTest, UnreadableMissingAndEmptyFilesDifferFromEachOther) {
    const QString path = field(kOwner, "_Telefon.ext");
    // Nothing is stored yet, so the phone field's file is missing.
    const QByteArray missing = OwnerFingerprint::take(kOwner).value();
    writeFileBytes(path, "");
    const QByteArray empty = OwnerFingerprint::take(kOwner).value();
    QFile::remove(path);
    // Asserted because a failed link would leave the path missing and make the last two checks
    // meaningless.
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), path));
    const QByteArray unreadable = OwnerFingerprint::take(kOwner).value();
    EXPECT_NE(missing, empty);
    EXPECT_NE(missing, unreadable);
    EXPECT_NE(empty, unreadable);
}

TEST_F(OwnerFingerprintNameTest, UnsafeNameIsRefusedBeforeAnyRead) {
    // Covers empty, parent step, both separators, a colon and a control character. Each must fail
    // on the name, whatever files exist.
    for (const char* owner : {"", "../Jan", "a/b", "a\\b", "c:x", "a\nb"}) {
        SCOPED_TRACE(owner);
        const Result<QByteArray> taken = OwnerFingerprint::take(QString::fromUtf8(owner));
        ASSERT_FALSE(taken);
        EXPECT_TRUE(taken.failure().is(ErrorTexts::OwnerNameNotUsable));
    }
}

} // namespace
