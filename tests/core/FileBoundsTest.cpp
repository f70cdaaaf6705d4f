// Every kind of file the program reads has a bound: at its limit a file is
// read, one byte beyond it is refused unread as an unreadable file, and a
// refused file is never written over.
#include "support/core/CoreEnvironment.h"

#include "common/BoundedFile.h"
#include "common/IniFile.h"
#include "common/LanguageFile.h"
#include "common/Settings.h"
#include "core/details/ContactFiles.h"
#include "core/details/WarrantyFiles.h"
#include "core/record/ComponentSlot.h"
#include "core/record/HardwareList.h"
#include "core/record/OwnerFields.h"
#include "core/record/OwnerRecord.h"
#include "core/record/RecordReader.h"
#include "support/import/ImportFixture.h"

#include <QDir>
#include <functional>

namespace {

// Every file kind below is stored for this one owner.
const QString kOwner = QStringLiteral("Jan");

// head, then padding to exactly size bytes: more of the last value for a
// text file, a comment line for an INI file.
QByteArray padded(const QByteArray& head, qint64 size, bool ini) {
    // For an INI file the head gets a line break and ";" so the padding forms a comment line; head
    // "555" padded to 10 bytes gives "555xxxxxxx".
    const QByteArray lead = ini ? head + "\r\n;" : head;
    return lead + QByteArray(size - lead.size(), 'x');
}

// One bounded file kind: where it lives, its limit, the bytes it starts with, and how the program
// reads and writes it.
struct FileKind {
    const char* name;
    std::function<QString()> path;
    // The largest size still read; one byte more must be refused.
    qint64 limit;
    QByteArray head;
    bool ini;
    // Reads the file as the program does: true when its content was taken.
    std::function<bool()> read;
    // A write of the program over the file (none where the program writes
    // it only from a window); whether it fails or leaves the file alone, the
    // file keeps its bytes.
    std::function<Status()> write;
};

class FileBoundsTest : public CoreTest {};

TEST_F(FileBoundsTest, EachKindIsReadAtItsLimitAndRefusedBeyond) {
    // The first component slot supplies the warranty settings and serial file names.
    const ComponentSlot& slot = componentSlots().front();
    const QString english = TestEnv::programFolder() + QStringLiteral("/English.ini");
    // The shipped English.ini is overwritten by the language case, so its bytes are kept here and
    // written back at the end.
    const QByteArray shippedEnglish = readFileBytes(english);
    const FileKind kinds[] = {
        {"recordTextFile",
         [] { return OwnerRecord::dataPath(kOwner, QStringLiteral("_Telefon.ext")).value(); },
         BoundedFile::kMaxFieldFileSize, "555", false,
         [] {
             // Refused: the owner is not opened, with the unreadable-file message.
             const Result<OwnerRecordValue> read = RecordReader::read(kOwner);
             // A refused file must stop the whole read, with a message naming the file.
             if (!read) {
                 EXPECT_TRUE(read.failure().message().contains(QLatin1String("_Telefon.ext")))
                     << read.failure().message().toStdString();
                 return false;
             }
             // Padding lengthens the value itself, so only its start is checked.
             return read->field(QStringLiteral("MemoTelefon")).text.startsWith(QLatin1String("555"));
         },
         nullptr},
        {"recordIniFile",
         [] { return OwnerRecord::dataPath(kOwner, QStringLiteral("_CPUDualCore.ini")).value(); },
         BoundedFile::kMaxFieldFileSize, "[DualCore]\r\nChecked=1", true,
         [] {
             writeFileBytes(OwnerRecord::dataPath(kOwner, QStringLiteral("_CPU.ext")).value(), "AMD\r\n");
             const Result<OwnerRecordValue> read = RecordReader::read(kOwner);
             if (!read) {
                 EXPECT_TRUE(read.failure().message().contains(QLatin1String("_CPUDualCore.ini")));
                 return false;
             }
             // partner on the dual-core field reflects the Checked key read from the INI file.
             return read->field(QStringLiteral("CBDualCore")).partner;
         },
         nullptr},
        {"ownerListFile", [] { return OwnerRecord::ownerListPath(kOwner).value(); },
         BoundedFile::kMaxFieldFileSize, "Jan", false,
         [] {
             const Result<QString> name = RecordReader::ownerName(OwnerRecord::ownerListPath(kOwner).value());
             return name && name->startsWith(kOwner);
         },
         nullptr},
        {"warrantyIniFile", [&slot] { return OwnerRecord::dataPath(kOwner, slot.settingsFile()).value(); },
         BoundedFile::kMaxOwnerFileSize, "[Perioda]\r\nRoky=3", true,
         [&slot] {
             const IniFile ini(OwnerRecord::dataPath(kOwner, slot.settingsFile()).value());
             return !ini.unreadable() &&
                    ini.readString(QStringLiteral("Perioda"), QStringLiteral("Roky"), {}) == "3";
         },
         [&slot] {
             IniFile ini(OwnerRecord::dataPath(kOwner, slot.settingsFile()).value());
             ini.setString(QStringLiteral("Perioda"), QStringLiteral("Roky"), QStringLiteral("5"));
             return ini.save();
         }},
        {"serialNumberFile", [&slot] { return OwnerRecord::dataPath(kOwner, slot.serialFile()).value(); },
         BoundedFile::kMaxOwnerFileSize, "SN-1", false,
         [&slot] {
             const DetailFile::Stored serial = WarrantyFiles::readSerial(kOwner, slot);
             return serial.present && serial.text.startsWith(QLatin1String("SN-1"));
         },
         [&slot] { return WarrantyFiles::saveSerial(kOwner, slot, QStringLiteral("SN-2")); }},
        {"contactFile", [] { return ContactFiles::path(0); }, BoundedFile::kMaxOwnerFileSize, "Petr", false,
         [] {
             const ContactFiles::Stored stored = ContactFiles::read(0);
             // A contact file must be either present or unreadable, never both and never neither.
             EXPECT_NE(stored.present, stored.unreadable);
             return stored.present;
         },
         nullptr},
        {"hardwareList", [] { return TestEnv::home() + QStringLiteral("/HWList_Jan.det"); },
         HardwareList::maxFileSize, ImportFixture::detFile(ImportFixture::complete()).trimmed(), true,
         [] {
             const Result<HardwareList::Import> imported =
                 HardwareList::readFile(TestEnv::home() + QStringLiteral("/HWList_Jan.det"));
             // A too-large list must fail the read; an accepted-false result is counted as a
             // refusal without a failure.
             EXPECT_TRUE(!imported || imported->accepted) << "refused without failing";
             return imported && imported->accepted;
         },
         nullptr},
        {"settingsIni", [] { return TestEnv::dataFolder() + QStringLiteral("Settings.ini"); },
         BoundedFile::kMaxIniSize, "[ShowHint]\r\nChecked=0", true,
         [] { return !Settings::read(SettingsOption::ShowHint); },
         [] { return Settings::write(SettingsOption::CheckUpdates, true); }},
        {"languageFile", [english] { return english; }, BoundedFile::kMaxIniSize,
         "[FormStart]\r\nButtonExit=Leave", true,
         [] {
             return LanguageFile(Language::English)
                        .text(QStringLiteral("FormStart"), QStringLiteral("ButtonExit"),
                              QStringLiteral("<default>")) == QLatin1String("Leave");
         },
         nullptr},
    };
    QDir().mkpath(TestEnv::dataFolder());
    QDir().mkpath(TestEnv::documentsFolder());
    for (const FileKind& kind : kinds) {
        // Each kind is tried exactly at its limit and one byte beyond.
        for (const qint64 size : {kind.limit, kind.limit + 1}) {
            SCOPED_TRACE(std::string(kind.name) + " " + std::to_string(size));
            const QByteArray bytes = padded(kind.head, size, kind.ini);
            ASSERT_EQ(bytes.size(), size);
            writeFileBytes(kind.path(), bytes);
            // The read must take the content only when size does not exceed the limit.
            EXPECT_EQ(kind.read(), size <= kind.limit);
            // A write's own result is ignored; only the refused file's bytes, left as they were,
            // matter.
            if (size > kind.limit && kind.write) {
                static_cast<void>(kind.write());
                EXPECT_EQ(readFileBytes(kind.path()), bytes);
            }
        }
        // The file is removed so the next kind starts without it.
        QFile::remove(kind.path());
    }
    writeFileBytes(english, shippedEnglish);
}

} // namespace
