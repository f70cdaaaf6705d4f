// Saving and adding never change a stored owner unasked: the build-date
// cancel button, writing under another stored owner's name, and files that
// another running copy changed after the owner was opened.
#include "OpenOwnerFixture.h"
#include "support/Controls.h"

#include "app/GlyphButton.h"
#include "app/TFormStart.h"
#include "common/ErrorTexts.h"
#include "common/FileMessages.h"
#include "common/TextFile.h"
#include "record/TFormHlavni.h"
#include "widgets/Memo.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <sys/stat.h>

namespace {

// Expected titles of the write-over question and of the changed-meanwhile question, compared
// against the shown boxes.
const QString kWriteOverTitle = QStringLiteral("Přepsat uloženého majitele?");
const QString kChangedTitle = QStringLiteral("Majitel byl mezitím změněn");

// True for any existing entry, a folder or a link as well as a file.
bool exists(const QString& path) {
    return QFileInfo::exists(path);
}

// Adds three shortcuts to OpenOwnerTest for the start and main windows.
class SaveOverStoredTest : public OpenOwnerTest {
protected:
    void newOwner() { control<GlyphButton>(start(), "BtnPridatNovehoMajitele")->click(); }
    // Opens a stored owner and switches it to editing, which the Save cases need before BtnUlozit.
    void openAndEdit(const QString& owner) {
        openOwner(owner);
        control<QPushButton>(main(), "BtnUpravit")->click();
    }
    // Titles of all boxes shown so far, in order; an empty list means nothing was asked.
    QStringList titles() {
        QStringList list;
        for (const MessageRequest& box : messages().shown())
            list << box.title;
        return list;
    }
};

// The build-date cancel button only changes the screen; the date file goes
// when the owner it was loaded from is saved, never another owner's.

struct BuildDateCase {
    const char* name;
    bool addMode;         // a new owner typed in; otherwise "Stored" opened and edited
    const char* savedAs;  // the name in MemoMajitel when Add or Save is pressed
    bool writeOverAnswer; // "Other" is stored: its question is answered Yes
    bool storedDateAfter; // Stored_Sestaveno.ext after Add or Save
};

class BuildDateCancelTest : public SaveOverStoredTest, public ::testing::WithParamInterface<BuildDateCase> {};

TEST_P(BuildDateCancelTest, DeletesOnlyTheLoadedOwnersDateAtItsSave) {
    const BuildDateCase& c = GetParam();
    // Both owners have a date file; Stored also has a phone, so it keeps a field besides the date.
    storeOwner(QStringLiteral("Stored"), {{"_Sestaveno.ext", "5.3.2007\r\n"}, {"_Telefon.ext", "1"}});
    storeOwner(QStringLiteral("Other"), {{"_Sestaveno.ext", "6.4.2008\r\n"}});
    const QString storedDate = dataPath(QStringLiteral("Stored"), QStringLiteral("_Sestaveno.ext"));
    const QString otherDate = dataPath(QStringLiteral("Other"), QStringLiteral("_Sestaveno.ext"));
    TFormHlavni& w = main();
    if (c.addMode) {
        newOwner();
        // Covered by the set button, yet enabled; no Tab stop while covered,
        // where its focus could not be seen.
        EXPECT_TRUE(control<QPushButton>(w, "BtnNastaveniSestaveniStorno")->isEnabled());
        EXPECT_FALSE(control<QPushButton>(w, "BtnNastaveniSestaveniStorno")->isHidden());
        EXPECT_FALSE(control<QPushButton>(w, "BtnNastaveniSestaveniStorno")->focusPolicy() & Qt::TabFocus);
        control<MemoLine>(w, "MemoMajitel")->setText(QStringLiteral("Stored"));
    } else {
        openAndEdit(QStringLiteral("Stored"));
        ASSERT_TRUE(w.buildDateSet());
    }
    // The cancel click happens before the name is changed to savedAs.
    control<QPushButton>(w, "BtnNastaveniSestaveniStorno")->click();

    // The screen shows no date; no file has gone yet.
    EXPECT_FALSE(w.buildDateSet());
    EXPECT_FALSE(control<QPushButton>(w, "BtnNastaveniSestaveni")->isHidden());
    EXPECT_TRUE(exists(storedDate));
    EXPECT_TRUE(exists(otherDate));

    control<MemoLine>(w, "MemoMajitel")->setText(QString::fromUtf8(c.savedAs));
    // Queued only for cases whose name belongs to a stored owner, so the write-over question is
    // answered Yes.
    if (c.writeOverAnswer)
        messages().answer(QMessageBox::Yes);
    (c.addMode ? control<QPushButton>(w, "BtnPridat") : control<QPushButton>(w, "BtnUlozit"))->click();

    // Only editSavedUnderItsName removes Stored's date: Stored is the owner the date was loaded
    // from, and it is saved under its own name. Adding keeps the file because no owner was loaded,
    // and saving as Other or as a new name keeps it because a different owner is saved. Other's
    // date survives every case, even when Other is written over.
    EXPECT_EQ(exists(storedDate), c.storedDateAfter);
    EXPECT_EQ(readFileBytes(otherDate), QByteArray("6.4.2008\r\n"));
    // Add empties MemoMajitel and Save shows Label31, so either one proves the action completed
    // instead of stopping at a question.
    EXPECT_TRUE(control<MemoLine>(w, "MemoMajitel")->text().isEmpty() ||
                !control<QLabel>(w, "Label31")->isHidden())
        << "Add or Save went through";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BuildDateCancelTest,
    ::testing::Values(BuildDateCase{"addWithAStoredName", true, "Stored", true, true},
                      BuildDateCase{"addWithANewName", true, "Nový", false, true},
                      BuildDateCase{"editSavedUnderItsName", false, "Stored", false, false},
                      BuildDateCase{"editSavedAsAnotherStoredOwner", false, "Other", true, true},
                      BuildDateCase{"editSavedUnderANewName", false, "Nový", false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// After the cancel, pressing set again gives the screen a date, so Save writes the date file
// rather than deleting it.
TEST_F(SaveOverStoredTest, BuildDateSetAgainAfterCancelIsWritten) {
    storeOwner(QStringLiteral("Stored"), {{"_Sestaveno.ext", "5.3.2007\r\n"}});
    openAndEdit(QStringLiteral("Stored"));
    control<QPushButton>(main(), "BtnNastaveniSestaveniStorno")->click();
    control<QPushButton>(main(), "BtnNastaveniSestaveni")->click();
    control<QPushButton>(main(), "BtnUlozit")->click();
    EXPECT_EQ(readFileBytes(dataPath(QStringLiteral("Stored"), QStringLiteral("_Sestaveno.ext"))),
              QByteArray("20.12.2010\r\n"));
}

// Writing under the name of another stored owner asks first. Yes writes
// over it field by field as before; No writes nothing and keeps the inputs.

struct WriteOverCase {
    const char* name;
    bool addMode;      // Add of a new owner; otherwise "Stored" opened, edited and saved
    const char* owner; // the name written under
    bool asked;
    QMessageBox::StandardButton answer;
};

class WriteOverTest : public SaveOverStoredTest, public ::testing::WithParamInterface<WriteOverCase> {};

TEST_P(WriteOverTest, AsksBeforeWritingOverAnotherStoredOwner) {
    const WriteOverCase& c = GetParam();
    // Other has a phone and an address file, and Orphan only a field file; addOrphanFilesNo shows
    // that the question is asked for Orphan as well.
    storeOwner(QStringLiteral("Stored"), {{"_Telefon.ext", "100"}});
    storeOwner(QStringLiteral("Other"), {{"_Telefon.ext", "111"}, {"_Firma.ext", "Old address"}});
    // Field files without their owner-list file are someone's data too.
    writeFileBytes(dataPath(QStringLiteral("Orphan"), QStringLiteral("_Telefon.ext")), "333");
    TFormHlavni& w = main();
    if (c.addMode)
        newOwner();
    else
        openAndEdit(QStringLiteral("Stored"));
    const QString owner = QString::fromUtf8(c.owner);
    control<MemoLine>(w, "MemoMajitel")->setText(owner);
    control<MemoLine>(w, "MemoTelefon")->setText(QStringLiteral("222"));
    // An empty address field means a write deletes the target owner's _Firma.ext.
    control<MemoText>(w, "MemoAdresaFirmy")->clear();
    // Snapshot of the whole tree after the inputs are set and before the click, for the No branch.
    const QMap<QString, QByteArray> before = snapshotTree(TestEnv::root());
    if (c.asked)
        messages().answer(c.answer);

    (c.addMode ? control<QPushButton>(w, "BtnPridat") : control<QPushButton>(w, "BtnUlozit"))->click();

    if (!c.asked) {
        EXPECT_TRUE(messages().shown().isEmpty());
    } else {
        ASSERT_EQ(messages().shown().size(), 1);
        const MessageRequest& box = messages().shown().first();
        EXPECT_EQ(box.title, kWriteOverTitle);
        EXPECT_TRUE(box.text.startsWith(QStringLiteral("Pod tímto jménem je již uložen jiný majitel.")));
        EXPECT_EQ(box.icon, QMessageBox::Warning);
        EXPECT_EQ(box.buttons, QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(box.defaultButton, QMessageBox::No);
    }
    // Something is written when nothing was asked or when the answer was Yes.
    const bool written = !c.asked || c.answer == QMessageBox::Yes;
    if (written) {
        // Written over field by field: the phone is replaced, the address file is deleted because
        // its field is empty, and the owner-list file exists.
        EXPECT_EQ(readFileBytes(dataPath(owner, QStringLiteral("_Telefon.ext"))), QByteArray("222"));
        EXPECT_FALSE(exists(dataPath(owner, QStringLiteral("_Firma.ext"))));
        EXPECT_TRUE(TextFile::exists(TestEnv::documentsFolder() + owner + "_Majitel.maj"));
        // Add empties the window for the next owner; Save shows the owner opened.
        EXPECT_EQ(control<QLabel>(w, "Label30")->isHidden(), !c.addMode);
        EXPECT_EQ(control<QLabel>(w, "Label31")->isHidden(), c.addMode);
    } else {
        // No leaves the disk untouched, and the inputs keep their values and stay editable.
        EXPECT_EQ(snapshotTree(TestEnv::root()), before);
        EXPECT_EQ(control<MemoLine>(w, "MemoMajitel")->text(), owner);
        EXPECT_EQ(control<MemoLine>(w, "MemoTelefon")->text(), QStringLiteral("222"));
        EXPECT_TRUE(control<MemoLine>(w, "MemoMajitel")->isEnabled());
        EXPECT_EQ(control<QLabel>(w, "Label30")->isHidden(), !c.addMode);
        EXPECT_EQ(control<QLabel>(w, "Label32")->isHidden(), c.addMode);
    }
    // The owner that was opened keeps its own files whatever happened.
    EXPECT_EQ(readFileBytes(dataPath(QStringLiteral("Stored"), QStringLiteral("_Telefon.ext"))),
              c.addMode || owner != QLatin1String("Stored") ? QByteArray("100") : QByteArray("222"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WriteOverTest,
    ::testing::Values(WriteOverCase{"addStoredYes", true, "Other", true, QMessageBox::Yes},
                      WriteOverCase{"addStoredNo", true, "Other", true, QMessageBox::No},
                      WriteOverCase{"addOrphanFilesNo", true, "Orphan", true, QMessageBox::No},
                      WriteOverCase{"addNewName", true, "Nový", false, QMessageBox::NoButton},
                      WriteOverCase{"saveRenamedToStoredYes", false, "Other", true, QMessageBox::Yes},
                      WriteOverCase{"saveRenamedToStoredNo", false, "Other", true, QMessageBox::No},
                      WriteOverCase{"saveUnderItsOwnName", false, "Stored", false, QMessageBox::NoButton},
                      WriteOverCase{"saveRenamedToNewName", false, "Nový", false, QMessageBox::NoButton}),
    [](const auto& info) { return std::string(info.param.name); });

// Another running copy changed the owner's files after this one opened it:
// Save asks before it writes the old values back.

struct OutsideChangeCase {
    const char* name;
    void (*change)(); // what the other copy does between opening and saving
    bool savedBefore; // this copy saved once before the change
    bool asked;
    QMessageBox::StandardButton answer;
};

// These run between opening and saving and stand for another running copy changing Stored's files.
void noChange() {}
// Same three-byte length as "123", so the check must notice a rewrite even when the size is
// unchanged.
void rewritePhoneSameSize() {
    writeFileBytes(dataPath(QStringLiteral("Stored"), QStringLiteral("_Telefon.ext")), "999");
}
void addAddress() {
    writeFileBytes(dataPath(QStringLiteral("Stored"), QStringLiteral("_Firma.ext")), "New street");
}
void deletePhone() {
    QFile::remove(dataPath(QStringLiteral("Stored"), QStringLiteral("_Telefon.ext")));
}
void deleteOwnerList() {
    QFile::remove(TestEnv::documentsFolder() + QStringLiteral("Stored_Majitel.maj"));
}

class OutsideChangeTest : public SaveOverStoredTest,
                          public ::testing::WithParamInterface<OutsideChangeCase> {};

TEST_P(OutsideChangeTest, SaveAsksWhenTheFilesChangedSinceTheyWereRead) {
    const OutsideChangeCase& c = GetParam();
    storeOwner(QStringLiteral("Stored"), {{"_Telefon.ext", "123"}, {"_OS.ext", "Windows ME\r\n"}});
    TFormHlavni& w = main();
    openAndEdit(QStringLiteral("Stored"));
    // Own save, then Edit again: untouchedAfterOwnSave shows that this copy's own writes are not
    // taken for an outside change, and changedAfterOwnSaveNo that a change made after them still
    // is.
    if (c.savedBefore) {
        control<MemoLine>(w, "MemoOddeleni")->setText(QStringLiteral("IT"));
        control<QPushButton>(w, "BtnUlozit")->click();
        ASSERT_FALSE(control<QLabel>(w, "Label31")->isHidden());
        control<QPushButton>(w, "BtnUpravit")->click();
    }
    c.change();
    // Taken after the change, so No is checked against the other copy's state rather than the
    // original one.
    const QMap<QString, QByteArray> before = snapshotTree(TestEnv::root());
    control<MemoLine>(w, "MemoCPUTyp")->setText(QStringLiteral("Mine"));
    if (c.asked)
        messages().answer(c.answer);

    control<QPushButton>(w, "BtnUlozit")->click();

    QStringList expected;
    if (c.asked)
        expected << kChangedTitle;
    // Exactly one changed-meanwhile box when asked and none otherwise, with No as the default.
    ASSERT_EQ(titles(), expected);
    if (c.asked) {
        const MessageRequest& box = messages().shown().first();
        EXPECT_EQ(box.buttons, QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(box.defaultButton, QMessageBox::No);
    }
    const QString mine = dataPath(QStringLiteral("Stored"), QStringLiteral("_CPUTyp.ext"));
    // After Yes, or with no question at all, the value is written, and a second Edit and Save asks
    // nothing, so a save becomes the new reference for later checks.
    if (!c.asked || c.answer == QMessageBox::Yes) {
        EXPECT_EQ(readFileBytes(mine), QByteArray("Mine"));
        EXPECT_FALSE(control<QLabel>(w, "Label31")->isHidden());
        // A further save with nothing changed outside asks nothing.
        messages().clearShown();
        control<QPushButton>(w, "BtnUpravit")->click();
        control<QPushButton>(w, "BtnUlozit")->click();
        EXPECT_TRUE(messages().shown().isEmpty());
    } else {
        EXPECT_EQ(snapshotTree(TestEnv::root()), before);
        EXPECT_FALSE(control<QLabel>(w, "Label32")->isHidden());
        EXPECT_EQ(control<MemoLine>(w, "MemoCPUTyp")->text(), QStringLiteral("Mine"));
        EXPECT_TRUE(control<MemoLine>(w, "MemoCPUTyp")->isEnabled());
    }
}

// In ownerListDeletedYes, removing only the _Majitel.maj file is also treated as a change.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutsideChangeTest,
    ::testing::Values(
        OutsideChangeCase{"untouched", noChange, false, false, QMessageBox::NoButton},
        OutsideChangeCase{"untouchedAfterOwnSave", noChange, true, false, QMessageBox::NoButton},
        OutsideChangeCase{"sameSizeRewriteNo", rewritePhoneSameSize, false, true, QMessageBox::No},
        OutsideChangeCase{"sameSizeRewriteYes", rewritePhoneSameSize, false, true, QMessageBox::Yes},
        OutsideChangeCase{"fileAddedNo", addAddress, false, true, QMessageBox::No},
        OutsideChangeCase{"fileDeletedNo", deletePhone, false, true, QMessageBox::No},
        OutsideChangeCase{"ownerListDeletedYes", deleteOwnerList, false, true, QMessageBox::Yes},
        OutsideChangeCase{"changedAfterOwnSaveNo", addAddress, true, true, QMessageBox::No}),
    [](const auto& info) { return std::string(info.param.name); });

// The detail windows write their files for a new owner before it is added:
// those files make no stored owner, so Add asks nothing, writes the record
// and keeps them.
struct DetailKind {
    const char* name;
    const char* suffix;
};

class NewOwnersDetailFileTest : public SaveOverStoredTest,
                                public ::testing::WithParamInterface<DetailKind> {};

TEST_P(NewOwnersDetailFileTest, AddAsksNothing) {
    // The detail file is written after newOwner, as a detail window would write it before Add.
    const QString detail = dataPath(QStringLiteral("Nový"), QLatin1String(GetParam().suffix));
    newOwner();
    writeFileBytes(detail, "detail");
    control<MemoLine>(main(), "MemoMajitel")->setText(QStringLiteral("Nový"));
    control<MemoLine>(main(), "MemoTelefon")->setText(QStringLiteral("222"));
    control<QPushButton>(main(), "BtnPridat")->click();
    // On failure, the title of the first unexpected box is printed.
    EXPECT_TRUE(messages().shown().isEmpty()) << messages().shown().value(0).title.toStdString();
    EXPECT_EQ(readFileBytes(dataPath(QStringLiteral("Nový"), QStringLiteral("_Telefon.ext"))), "222");
    EXPECT_TRUE(TextFile::exists(TestEnv::documentsFolder() + "Nový_Majitel.maj"));
    // Add keeps the detail file's bytes.
    EXPECT_EQ(readFileBytes(detail), "detail");
    EXPECT_FALSE(control<QLabel>(main(), "Label30")->isHidden()) << "ready for the next owner";
}

INSTANTIATE_TEST_SUITE_P(Kinds, NewOwnersDetailFileTest,
                         ::testing::Values(DetailKind{"notes", "_Poznamky.ext"},
                                           DetailKind{"notesOptions", "_Poznamky.ini"},
                                           DetailKind{"userAccounts", "_Profily.ext"},
                                           DetailKind{"mainAdministrator", "_HlavniAdmin.ext"},
                                           DetailKind{"serialNumbers", "_SeriovaCisla.ext"},
                                           DetailKind{"motherboardDetails", "_ZakladniDeskaDetaily.ini"},
                                           DetailKind{"slotWarranty", "_ZarukaCPU.ini"},
                                           DetailKind{"slotWarrantyOptions", "_SettingsCPU.ini"},
                                           DetailKind{"slotSerial", "_SNCPU.ext"},
                                           DetailKind{"slotNote", "_PoznamkyCPU.ext"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Something that is no file in a field file's place is not an empty field:
// opening the owner says the file cannot be read, and Add under its name
// (after the write-over question) refuses to replace or delete it.
struct Intruder {
    const char* name;
    void (*make)(const QString& path);
};

// Lets gtest print the parameter by its name in failure messages.
void PrintTo(const Intruder& c, std::ostream* out) {
    *out << c.name;
}

class NotAFileTest : public SaveOverStoredTest, public ::testing::WithParamInterface<Intruder> {};

TEST_P(NotAFileTest, OpeningSaysTheFileCannotBeRead) {
    storeOwner(QStringLiteral("Stored"), {{"_Telefon.ext", "100"}});
    // The _OS.ext field file is replaced by the intruder; opening shows ErrorFileNotRead with that
    // path, and the main window stays hidden.
    const QString path = dataPath(QStringLiteral("Stored"), QStringLiteral("_OS.ext"));
    GetParam().make(path);
    messages().answer(QMessageBox::Ok);
    openOwner(QStringLiteral("Stored"));
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown().first().text, ErrorTexts::text("ErrorFileNotRead").arg(path));
    EXPECT_EQ(messages().shown().first().icon, QMessageBox::Critical);
    EXPECT_TRUE(main().isHidden());
}

TEST_P(NotAFileTest, AddRefusesToWriteOverIt) {
    storeOwner(QStringLiteral("Stored"), {{"_Telefon.ext", "100"}});
    // An emptied field: the save would delete its file.
    const QString path = dataPath(QStringLiteral("Stored"), QStringLiteral("_Firma.ext"));
    GetParam().make(path);
    newOwner();
    control<MemoLine>(main(), "MemoMajitel")->setText(QStringLiteral("Stored"));
    control<MemoLine>(main(), "MemoTelefon")->setText(QStringLiteral("222"));
    // Entry names in the data folder before Add, compared afterwards to show that nothing was
    // created or removed there.
    const QStringList before =
        QDir(TestEnv::dataFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
    // Queued in the order the boxes appear: Yes to the write-over question, then Ok to the error.
    messages().answer(QMessageBox::Yes);
    messages().answer(QMessageBox::Ok);
    control<QPushButton>(main(), "BtnPridat")->click();
    ASSERT_EQ(messages().shown().size(), 2);
    EXPECT_EQ(messages().shown().first().title, kWriteOverTitle);
    EXPECT_EQ(messages().shown().at(1).text, FileMessages::notReadNotWritten(path).message());
    EXPECT_EQ(QDir(TestEnv::dataFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), before);
    // Stored's phone keeps "100" although the field holds "222", so Add wrote nothing at all, not
    // only the blocked file.
    EXPECT_EQ(readFileBytes(dataPath(QStringLiteral("Stored"), QStringLiteral("_Telefon.ext"))), "100");
    EXPECT_FALSE(QFileInfo(path).isFile()) << "replaced by a file";
    EXPECT_EQ(control<MemoLine>(main(), "MemoTelefon")->text(), QStringLiteral("222"));
}

INSTANTIATE_TEST_SUITE_P(
    Intruders, NotAFileTest,
    ::testing::Values(Intruder{"namedPipe",
                               [](const QString& path) {
                                   // A named pipe with mode 0644 in the file's place.
                                   ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
                               }},
                      Intruder{"folder", [](const QString& path) { ASSERT_TRUE(QDir().mkpath(path)); }},
                      Intruder{"linkToDevice",
                               [](const QString& path) {
                                   // A symbolic link to /dev/zero in the file's place.
                                   ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path));
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
