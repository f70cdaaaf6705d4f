// Adding an owner: the write pass through BtnPridat.
#include "GoldenRecord.h"
#include "MainWindowFixture.h"
#include "support/Controls.h"

#include "common/TextFile.h"
#include "core/record/OwnerFields.h"
#include "record/MainWindowTexts.h"
#include "record/RecordControls.h"
#include "record/WorkMode.h"
#include "widgets/Memo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

QString data(const QString& owner, const QString& suffix) {
    return TestEnv::dataFolder() + owner + suffix;
}

// Fills every field from GoldenRecord, then clicks BtnPridat once, so each data file and the owner
// list file must come out of that single add.
TEST_F(MainWindowTest, AddWritesEveryFileByteForByte) {
    newOwner();
    GoldenRecord::fill(w());
    control<QPushButton>(w(), "BtnPridat")->click();

    const QString owner = GoldenRecord::owner;
    // The list file goes into the documents folder, not the data folder, and holds only the owner
    // name as UTF-8, with no line break after it.
    EXPECT_EQ(readFileBytes(TestEnv::documentsFolder() + owner + "_Majitel.maj"), owner.toUtf8());
    // The expected map is keyed by owner name plus suffix, so two suffixes that were the same
    // would merge into one entry and lower the count checked below.
    QMap<QString, QByteArray> expected;
    for (const auto& [suffix, bytes] : GoldenRecord::dataFiles())
        expected.insert(owner + suffix, bytes);
    EXPECT_EQ(expected.size(), 85); // all 86 field files but _Skupina.ext
    const QMap<QString, QByteArray> written = snapshotTree(TestEnv::dataFolder());
    // Comparing the key lists first is what catches missing or extra files; QMap::value gives an
    // empty QByteArray for a missing key, so the byte loop alone would accept an absent file whose
    // expected content was empty.
    EXPECT_EQ(written.keys(), expected.keys());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        EXPECT_EQ(written.value(it.key()), it.value()) << it.key().toStdString();

    // The window is ready for the next new owner.
    EXPECT_TRUE(control<MemoLine>(w(), "MemoMajitel")->text().isEmpty());
    // After a successful add the window is back in add mode: BtnPridat is shown and bold,
    // BtnUpravit is hidden, Label30 is visible and the start panel stays hidden.
    EXPECT_FALSE(control<QPushButton>(w(), "BtnPridat")->isHidden());
    EXPECT_TRUE(control<QPushButton>(w(), "BtnPridat")->font().bold());
    EXPECT_TRUE(control<QPushButton>(w(), "BtnUpravit")->isHidden());
    EXPECT_FALSE(control<QLabel>(w(), "Label30")->isHidden());
    EXPECT_TRUE(start().isHidden());
    EXPECT_EQ(w().focusWidget(), control<MemoLine>(w(), "MemoMajitel"));
}

TEST_F(MainWindowTest, AddLeavesPlaceholdersAndUnsetDateUnwritten) {
    newOwner();
    control<MemoLine>(w(), "MemoMajitel")->setText(QStringLiteral("  ")); // two blanks are a name
    control<MemoLine>(w(), "MemoGrafikaJmeno")->setText(QStringLiteral("Card"));
    control<MemoLine>(w(), "Memo2Harddisk")->setText(QStringLiteral("Disk"));
    control<QPushButton>(w(), "BtnPridat")->click();
    // QMap keeps its keys sorted, so the expected names are listed in that order, with "2" sorting
    // before the capital letters.
    QStringList names = snapshotTree(TestEnv::dataFolder()).keys();
    EXPECT_EQ(names, QStringList({"  _2Harddisk.ext", "  _CPU.ext", "  _GrafikaJmeno.ext", "  _OS.ext",
                                  "  _TypPC.ext"}))
        << "only the add mode's real defaults and the typed names";
    // Even a name of two blanks gets its list file in the documents folder.
    EXPECT_TRUE(TextFile::exists(TestEnv::documentsFolder() + "  _Majitel.maj"));
}

TEST_F(MainWindowTest, AddWithoutNameOrWithAnUnsafeNameWritesNothing) {
    // Each refused name either is empty or holds something that could leave the folder or break a
    // file name: backslash and slash parents, a drive-style colon, a bare "..", or a carriage
    // return.
    const QStringList refused{"", "..\\x", "a/b", "x:y", "../../outside", "..", "line\rbreak"};
    for (const QString& owner : refused) {
        newOwner();
        // Both folders are removed before each try, so the later check that they exist proves the
        // add recreated them.
        QDir(TestEnv::documentsFolder()).removeRecursively();
        QDir(TestEnv::dataFolder()).removeRecursively();
        // The snapshot is taken without the two folders. It still equals the one taken afterwards,
        // when they exist again but are empty, so only files count in this comparison and none may
        // appear.
        const QMap<QString, QByteArray> before = snapshotTree(TestEnv::root());
        control<MemoLine>(w(), "MemoMajitel")->setText(owner);
        control<MemoLine>(w(), "MemoTelefon")->setText(QStringLiteral("123"));
        // The Ok answer is queued before the click so the warning box returns at once instead of
        // blocking the test.
        messages().answer(QMessageBox::Ok);
        control<QPushButton>(w(), "BtnPridat")->click();
        // ASSERT rather than EXPECT, so first() below never runs on an empty list.
        ASSERT_EQ(messages().shown().size(), 1) << owner.toStdString();
        const MessageRequest box = messages().shown().first();
        // Clearing the shown boxes lets the next pass of the loop count from zero again.
        messages().clearShown();
        EXPECT_EQ(box.title, QStringLiteral("Zadat jméno majitele"));
        EXPECT_EQ(box.icon, QMessageBox::Warning);
        // Only the empty name gets the "must enter" text; every other refused name gets the shared
        // OwnerNameNotUsable text from MainWindowTexts.
        EXPECT_EQ(box.text, owner.isEmpty() ? QStringLiteral("Musíte zadat jméno majitele!")
                                            : MainWindowTexts::text(QStringLiteral("OwnerNameNotUsable")));
        EXPECT_EQ(snapshotTree(TestEnv::root()), before) << owner.toStdString();
        // Both folders are made all the same.
        EXPECT_TRUE(QFileInfo(TestEnv::documentsFolder()).isDir());
        EXPECT_TRUE(QFileInfo(TestEnv::dataFolder()).isDir());
        // What was typed stays for another try.
        EXPECT_EQ(control<MemoLine>(w(), "MemoMajitel")->text(), owner);
        EXPECT_EQ(control<MemoLine>(w(), "MemoTelefon")->text(), QStringLiteral("123"));
        EXPECT_FALSE(control<QPushButton>(w(), "BtnPridat")->isHidden());
    }
}

TEST_F(MainWindowTest, AddOverAStoredOwnerMergesFieldByField) {
    const QString owner = QStringLiteral("Stored");
    // These stored files cover each merge case: a replaced value, an emptied text, an unchecked
    // program, a connector choice left on the placeholder, and a build date that was never set.
    writeFileBytes(data(owner, "_Telefon.ext"), "111");
    writeFileBytes(data(owner, "_Firma.ext"), "Old address");
    writeFileBytes(data(owner, "_GrafikaJmeno.ext"), "Old card");
    writeFileBytes(data(owner, "_GrafikaKonektor.ext"), "AGP4x\r\n");
    writeFileBytes(data(owner, "_Sestaveno.ext"), "1.2.2003\r\n");
    writeFileBytes(data(owner, "_Antivirus.ext"), "NOD32");
    writeFileBytes(data(owner, "_Majitel.maj"), owner.toUtf8()); // a stray list file in DataFolder
    // writeDetailFiles stores each detail file with its own suffix as content, which the loop at
    // the end reads back to prove the add never touched them.
    GoldenRecord::writeDetailFiles(owner);
    newOwner();
    control<MemoLine>(w(), "MemoMajitel")->setText(owner);
    control<MemoLine>(w(), "MemoTelefon")->setText(QStringLiteral("222"));
    control<MemoLine>(w(), "MemoGrafikaJmeno")->setText(QStringLiteral("New card"));
    // The Yes answer is queued for the overwrite question that the add asks when files under the
    // name already exist.
    messages().answer(QMessageBox::Yes); // write over the stored owner
    control<QPushButton>(w(), "BtnPridat")->click();
    // Exactly one box may appear: the overwrite question and nothing else.
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown().first().title, QStringLiteral("Přepsat uloženého majitele?"));
    EXPECT_EQ(readFileBytes(data(owner, "_Telefon.ext")), QByteArray("222")); // replaced
    EXPECT_FALSE(QFileInfo::exists(data(owner, "_Firma.ext")));               // emptied: deleted
    EXPECT_FALSE(QFileInfo::exists(data(owner, "_Antivirus.ext")));           // unchecked: deleted
    EXPECT_EQ(readFileBytes(data(owner, "_GrafikaKonektor.ext")),
              QByteArray("AGP4x\r\n"));                                                  // placeholder: kept
    EXPECT_EQ(readFileBytes(data(owner, "_Sestaveno.ext")), QByteArray("1.2.2003\r\n")); // no date set: kept
    EXPECT_TRUE(QFileInfo::exists(data(owner, "_Majitel.maj")));                         // Add leaves it
    // Detail files are outside the field files the add writes, so each must still hold the bytes
    // writeDetailFiles gave it.
    for (const QString& suffix : OwnerFields::detailSuffixes())
        EXPECT_EQ(readFileBytes(data(owner, suffix)), suffix.toUtf8()) << suffix.toStdString();
}

TEST_F(MainWindowTest, AddThatCannotWriteKeepsTheInputs) {
    newOwner();
    const QString owner = QStringLiteral("Blocked");
    // mkpath puts a folder at the path where the _Firma.ext file must be written, so writing that
    // one field has to fail.
    QDir().mkpath(data(owner, "_Firma.ext")); // a folder where a file must go
    control<MemoLine>(w(), "MemoMajitel")->setText(owner);
    control<MemoLine>(w(), "MemoTelefon")->setText(QStringLiteral("123"));
    control<MemoText>(w(), "MemoAdresaFirmy")->setPlainText(QStringLiteral("Street"));
    control<MemoLine>(w(), "MemoOddeleni")->setText(QStringLiteral("IT"));
    control<MemoText>(w(), "MemoOSSerial")->setPlainText(QStringLiteral("abc"));
    // The snapshot already holds the blocking folder, so any file written before the failure would
    // make the later comparison fail.
    const QMap<QString, QByteArray> before = snapshotTree(TestEnv::root());
    messages().answer(QMessageBox::Ok);
    control<QPushButton>(w(), "BtnPridat")->click();
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown().first().icon, QMessageBox::Critical);
    // The Critical box names the file that could not be written.
    EXPECT_TRUE(messages().shown().first().text.contains(QStringLiteral("_Firma.ext")));
    // All or nothing: not even the files before the failing one are there.
    EXPECT_EQ(snapshotTree(TestEnv::root()), before);
    // The list file is not created either when a data file fails.
    EXPECT_FALSE(QFileInfo::exists(TestEnv::documentsFolder() + owner + "_Majitel.maj"));
    EXPECT_EQ(control<MemoLine>(w(), "MemoMajitel")->text(), owner);
    EXPECT_EQ(control<MemoText>(w(), "MemoOSSerial")->toPlainText(), QStringLiteral("abc"));
    EXPECT_EQ(control<MemoText>(w(), "MemoAdresaFirmy")->toPlainText(), QStringLiteral("Street"));
    // The failed add leaves the window in add mode with every typed input still in place, ready
    // for another try.
    EXPECT_FALSE(control<QPushButton>(w(), "BtnPridat")->isHidden());
    EXPECT_FALSE(control<QLabel>(w(), "Label30")->isHidden());
}

// The write pass rules on their own.

TEST_F(MainWindowTest, WritePassRulesChangeTheControlsAsStored) {
    newOwner();
    control<MemoLine>(w(), "MemoMajitel")->setText(QStringLiteral("Rules"));
    // Lower-case letters, including the non-ASCII č, must come back upper-cased both in the
    // control and in the stored _MAC.ext bytes.
    control<MemoLine>(w(), "MemoMAC")->setText(QStringLiteral("aa-bb-čč"));
    // After the save the combo holds only the stored item, "512KB", so index 1 of the add-mode
    // list must be that item.
    control<QComboBox>(w(), "CBCPUL2Cache")->setCurrentIndex(1);
    // Checking, typing and then unchecking leaves a hidden memo that still has text; the save must
    // clear that text and delete _Archivator.ext, not store it.
    control<QCheckBox>(w(), "CBArchivator")->setChecked(true);
    control<MemoLine>(w(), "MemoArchivator")->setText(QStringLiteral("x"));
    control<QCheckBox>(w(), "CBArchivator")->setChecked(false);
    control<QRadioButton>(w(), "RBDomena")->setChecked(true); // the domain name stays empty
    // The set button must be clicked before the date, otherwise the date counts as unset and
    // _Sestaveno.ext would be left as it was.
    control<QPushButton>(w(), "BtnNastaveniSestaveni")->click();
    control<QDateEdit>(w(), "DatePickerSestaveno")->setDate(QDate(2010, 12, 20));
    // These files are written after the controls are set, so each one is stored data that the save
    // must overwrite, keep or delete.
    writeFileBytes(data("Rules", "_Domena.ext"), "OLD");
    writeFileBytes(data("Rules", "_Skupina.ext"), "WG");
    writeFileBytes(data("Rules", "_CPUDualCore.ini"), "[DualCore]\r\nChecked=1\r\n");
    writeFileBytes(data("Rules", "_Archivator.ext"), "old");
    messages().answer(QMessageBox::Yes); // write over the files stored under the name
    // BtnUlozit runs the same write pass as BtnPridat; the ASSERT stops the test if the save was
    // not reached.
    control<QPushButton>(w(), "BtnUlozit")->click();
    ASSERT_FALSE(control<QLabel>(w(), "Label31")->isHidden()) << "saved";

    EXPECT_EQ(control<MemoLine>(w(), "MemoMAC")->text(), QStringLiteral("AA-BB-ČČ"));
    EXPECT_EQ(readFileBytes(data("Rules", "_MAC.ext")), QStringLiteral("AA-BB-ČČ").toUtf8());
    EXPECT_EQ(control<QComboBox>(w(), "CBCPUL2Cache")->count(), 1); // the stored item alone
    EXPECT_EQ(control<QComboBox>(w(), "CBCPUL2Cache")->currentText(), QStringLiteral("512KB"));
    EXPECT_FALSE(QFileInfo::exists(data("Rules", "_Archivator.ext")));
    EXPECT_TRUE(control<MemoLine>(w(), "MemoArchivator")->text().isEmpty());
    EXPECT_EQ(readFileBytes(data("Rules", "_Domena.ext")), QByteArray("OLD")); // checked and empty: kept
    EXPECT_FALSE(QFileInfo::exists(data("Rules", "_Skupina.ext")));
    EXPECT_FALSE(QFileInfo::exists(data("Rules", "_CPUDualCore.ini")));
    // The date is stored with a CRLF ending, while Memo1 shows the same text without a line break.
    EXPECT_EQ(readFileBytes(data("Rules", "_Sestaveno.ext")), QByteArray("20.12.2010\r\n"));
    EXPECT_EQ(control<MemoText>(w(), "Memo1")->toPlainText(), QStringLiteral("20.12.2010"));
    // DHCP checked: both address files absent.
    EXPECT_FALSE(QFileInfo::exists(data("Rules", "_IP.ext")));
    EXPECT_FALSE(QFileInfo::exists(data("Rules", "_Maska.ext")));
}

TEST_F(MainWindowTest, EmptiedComponentNameKeepsItsChoices) {
    const QString owner = QStringLiteral("Stored");
    // The disk and monitor names exist only on disk; nothing is typed into them, so both names are
    // empty when the add writes.
    writeFileBytes(data(owner, "_2Harddisk.ext"), "Disk");
    for (const char* suffix : {"_2HarddiskRPM.ext", "_2HarddiskCache.ext", "_2HarddiskKonektor.ext",
                               "_RAID2.ext", "_MonitorKonektor.ext"})
        writeFileBytes(data(owner, QLatin1String(suffix)), "x\r\n");
    writeFileBytes(data(owner, "_Monitor.ext"), "Old monitor");
    newOwner();
    control<MemoLine>(w(), "MemoMajitel")->setText(owner);
    control<QComboBox>(w(), "CBRPM2Harddisk")->setCurrentIndex(0); // a choice, but the disk has no name now
    messages().answer(QMessageBox::Yes);                           // write over the stored owner
    control<QPushButton>(w(), "BtnPridat")->click();
    // An emptied component name deletes its file, yet the choice files that belong to it stay.
    EXPECT_FALSE(QFileInfo::exists(data(owner, "_2Harddisk.ext")));
    EXPECT_FALSE(QFileInfo::exists(data(owner, "_Monitor.ext")));
    for (const char* suffix : {"_2HarddiskRPM.ext", "_2HarddiskCache.ext", "_2HarddiskKonektor.ext",
                               "_RAID2.ext", "_MonitorKonektor.ext"})
        EXPECT_EQ(readFileBytes(data(owner, QLatin1String(suffix))), QByteArray("x\r\n")) << suffix;
}

} // namespace
