// Editing and saving an opened owner.
#include "GoldenRecord.h"
#include "MainWindowFixture.h"
#include "support/Controls.h"

#include "common/TextFile.h"
#include "core/record/ChoiceLists.h"
#include "core/record/OwnerFields.h"
#include "core/record/RecordReader.h"
#include "record/WorkMode.h"
#include "widgets/Memo.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Joins data folder, owner name and suffix without a separator, so data("Stored", "_CPU.ext")
// names the file Stored_CPU.ext in the data folder.
QString data(const QString& owner, const QString& suffix) {
    return TestEnv::dataFolder() + owner + suffix;
}

// An owner opened as the start window leaves it: the record in the
// controls, every input disabled.
void openOwner(TFormHlavni& w, const QString& owner) {
    // The name goes into MemoMajitel before the mode changes, as the start window leaves it.
    // ASSERT_TRUE in this void helper only returns from the helper; the calling test still runs
    // on, though it is marked failed.
    control<MemoLine>(w, "MemoMajitel")->setText(owner);
    w.enterWorkMode(WorkMode::SelectOwner);
    ASSERT_TRUE(w.rememberLoadedOwner(owner));
    w.setWindowTitle(QStringLiteral("Otevřený majitel: ") + owner);
}

// Item texts in combo order; the tests compare whole lists this way, not just the selection.
QStringList items(const QComboBox* combo) {
    QStringList list;
    for (int i = 0; i < combo->count(); ++i)
        list << combo->itemText(i);
    return list;
}

// An owner opened as OpenOwner opens it: the files read into the controls.
void loadOwner(TFormHlavni& w, const QString& owner) {
    openOwner(w, owner);
    // The read result is unwrapped with value() unchecked, so this helper is only for owners whose
    // files read successfully.
    w.showStoredRecord(RecordReader::read(owner).value());
}

// What each drop-down list of the record shows: its items and the selection.
QMap<QString, QString> shownLists(const TFormHlavni& w) {
    QMap<QString, QString> lists;
    for (const ChoiceControl& choice : ChoiceLists::controls()) {
        const auto* combo = control<QComboBox>(w, choice.control);
        // Each entry is the items joined by '|' plus " @" and the current index, e.g. "AMD|Intel
        // @1" when Intel is selected; two snapshots are equal only when both items and selection
        // match.
        lists.insert(QLatin1String(choice.control), items(combo).join(QLatin1Char('|')) +
                                                        QStringLiteral(" @") +
                                                        QString::number(combo->currentIndex()));
    }
    return lists;
}

QStringList withPlaceholder(const char* control) {
    // listFor's result is dereferenced unchecked, so the control must be one ChoiceLists knows;
    // itemTexts(true) includes the placeholder item.
    const ChoiceList& list = *ChoiceLists::listFor(QLatin1String(control));
    return list.itemTexts(true);
}

// The same list without its placeholder, as a list looks once a stored line has been selected.
QStringList withoutPlaceholder(const char* control) {
    return ChoiceLists::listFor(QLatin1String(control))->itemTexts(false);
}

// Edit shows each list as the file it was loaded from says.
struct EditListCase {
    const char* control;
    QStringList items;
    // The text the combo must show after Edit; empty when nothing is selected.
    QString current;
};

TEST_F(MainWindowTest, EditShowsEachListAsLoadedAndChangesNoFile) {
    const QString owner = QStringLiteral("Stored");
    // Each file drives one case of the table below, as its note says; controls with no file here
    // test the no-file cases.
    writeFileBytes(data(owner, "_CPU.ext"), "Intel\r\n");
    writeFileBytes(data(owner, "_OS.ext"), "windows xp home\r\n");     // other letter case
    writeFileBytes(data(owner, "_CPUL2Cache.ext"), "");                // empty file
    writeFileBytes(data(owner, "_ZdrojKabelaz.ext"), "ATX\r\nAT\r\n"); // two lines: the first counts
    writeFileBytes(data(owner, "_2PametTyp.ext"), "DDR II\r\n");
    writeFileBytes(data(owner, "_3PametRychlost.ext"), "667 MHz\r\n");
    writeFileBytes(data(owner, "_4PametTyp.ext"), "DDR III\r\n");
    // No line ending; it fills MemoTelefon, which must still read "999" after Edit.
    writeFileBytes(data(owner, "_Telefon.ext"), "999");
    newOwner();
    loadOwner(w(), owner);
    // Typed after loading; Edit must keep the lowercase text, so Edit takes the controls as they
    // stand.
    control<MemoText>(w(), "MemoOSSerial")->setPlainText(QStringLiteral("lower"));
    // Snapshot of every file under home; comparing after Edit proves Edit writes, renames and
    // deletes nothing.
    const QMap<QString, QByteArray> before = snapshotTree(TestEnv::home());

    control<QPushButton>(w(), "BtnUpravit")->click();

    EXPECT_TRUE(messages().shown().isEmpty());
    EXPECT_EQ(snapshotTree(TestEnv::home()), before);
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Nyní upravujete majitele"));
    // "windows xp home" matches no item because letter case counts, so CBOS is left empty. A list
    // without a file shows all its items with a current text of dashes, 17 for CBTyp1Pamet.
    // CBTypPocitace has no placeholder, so without a file it stays empty.
    const EditListCase cases[] = {
        {"CBCPU", {"AMD", "Intel"}, "Intel"},                            // a stored item
        {"CBOS", {}, ""},                                                // a text that equals no item
        {"CBCPUL2Cache", {}, ""},                                        // an empty file
        {"CBZdrojKabelaz", withoutPlaceholder("CBZdrojKabelaz"), "ATX"}, // the first line
        {"CBTyp2Pamet", withoutPlaceholder("CBTyp2Pamet"), "DDR II"},
        {"CBRychlost3Pamet", withoutPlaceholder("CBRychlost3Pamet"), "667 MHz"},
        {"CBTyp4Pamet", withoutPlaceholder("CBTyp4Pamet"), "DDR III"},
        {"CBTyp1Pamet", withPlaceholder("CBTyp1Pamet"),
         QString(17, QLatin1Char('-'))}, // no file: the whole list
        {"CBGrafickaKartaKonektor", withPlaceholder("CBGrafickaKartaKonektor"),
         QString(12, QLatin1Char('-'))},
        {"CBTypPocitace", {}, ""}, // no file and no placeholder
    };
    for (const EditListCase& c : cases) {
        const auto* combo = control<QComboBox>(w(), c.control);
        EXPECT_EQ(items(combo), c.items) << c.control;
        EXPECT_EQ(combo->currentText(), c.current) << c.control;
        // Every listed combo must be enabled after Edit, whatever it shows.
        EXPECT_TRUE(combo->isEnabled()) << c.control;
    }
    // Values stay as they were loaded; the mode is the edit mode.
    EXPECT_EQ(control<MemoLine>(w(), "MemoTelefon")->text(), QStringLiteral("999"));
    EXPECT_EQ(control<MemoText>(w(), "MemoOSSerial")->toPlainText(), QStringLiteral("lower"));
    // Label32 and BtnUlozit shown, with the Nstroje1 menu disabled, mark the edit mode; the save
    // tests below check the same signs.
    EXPECT_FALSE(control<QLabel>(w(), "Label32")->isHidden());
    EXPECT_FALSE(control<QPushButton>(w(), "BtnUlozit")->isHidden());
    EXPECT_FALSE(control<QMenu>(w(), "Nstroje1")->menuAction()->isEnabled());
    EXPECT_TRUE(control<MemoLine>(w(), "MemoMajitel")->isEnabled());
}

// Edit takes the lists from the record as it was loaded: files changed,
// added, removed or made unreadable since then are not read again.
TEST_F(MainWindowTest, EditDoesNotReadTheListFilesAgain) {
    const QString owner = QStringLiteral("Stored");
    writeFileBytes(data(owner, "_CPU.ext"), "Intel\r\n");
    writeFileBytes(data(owner, "_OS.ext"), "Windows ME\r\n");
    writeFileBytes(data(owner, "_ZdrojKabelaz.ext"), "ATX\r\n");
    newOwner();
    loadOwner(w(), owner);
    control<QPushButton>(w(), "BtnUpravit")->click();
    // The lists as the first Edit shows them, the reference for the second Edit.
    const QMap<QString, QString> loaded = shownLists(w());
    // Back to the opened mode with the record read now, before the disk changes below; the second
    // Edit may only use this record.
    w().enterWorkMode(WorkMode::SelectOwner);
    ASSERT_TRUE(w().rememberLoadedOwner(owner));
    w().showStoredRecord(RecordReader::read(owner).value());

    // After loading: a different CPU, a removed OS file, a folder where the cable file was, and
    // two new files. None of these may reach the lists.
    writeFileBytes(data(owner, "_CPU.ext"), "AMD\r\n");
    QFile::remove(data(owner, "_OS.ext"));
    QFile::remove(data(owner, "_ZdrojKabelaz.ext"));
    QDir().mkpath(data(owner, "_ZdrojKabelaz.ext"));
    writeFileBytes(data(owner, "_TypPC.ext"), "Server\r\n");
    writeFileBytes(data(owner, "_1PametTyp.ext"), "DDR\r\n");
    control<QPushButton>(w(), "BtnUpravit")->click();

    EXPECT_TRUE(messages().shown().isEmpty());
    EXPECT_EQ(shownLists(w()), loaded);
    EXPECT_EQ(control<QComboBox>(w(), "CBCPU")->currentText(), QStringLiteral("Intel"));
    EXPECT_EQ(control<QComboBox>(w(), "CBOS")->currentText(), QStringLiteral("Windows ME"));
    EXPECT_EQ(control<QComboBox>(w(), "CBZdrojKabelaz")->currentText(), QStringLiteral("ATX"));
    // _TypPC.ext did not exist when the record was read, so CBTypPocitace stays empty.
    EXPECT_EQ(control<QComboBox>(w(), "CBTypPocitace")->count(), 0);
    EXPECT_FALSE(control<QLabel>(w(), "Label32")->isHidden());
}

// Edit right after Save shows the lists re-opening the owner shows, for
// each way the save treats a choice: written, kept without a choice (with
// or without its file), kept for an emptied component name.
struct EditAfterSaveCase {
    // Test name; PrintTo also prints it for gtest.
    const char* name;
    QList<QPair<const char*, QByteArray>> files; // suffix, bytes of "Stored"
    void (*edit)(TFormHlavni& w);                // what is changed in the edit mode
    const char* savedAs;                         // the name saved and re-opened
    void (*outside)();                           // a change on disk before the save, answered Yes
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const EditAfterSaveCase& c, std::ostream* out) {
    *out << c.name;
}

void select(TFormHlavni& w, const char* name, const char* item) {
    auto* combo = control<QComboBox>(w, name);
    // findText returns -1 for a missing item, so the assertion below catches a wrong item name in
    // the case table.
    combo->setCurrentIndex(combo->findText(QLatin1String(item)));
    ASSERT_GE(combo->currentIndex(), 0) << name << " " << item;
}

// Each case writes only its listed files for "Stored" before loading. Cases with outside set
// change a file on disk after the edit; the save then asks once, and the answer is Yes.
const EditAfterSaveCase kEditAfterSaveCases[] = {
    {"choiceWritten",
     {{"_CPU.ext", "AMD\r\n"}},
     [](TFormHlavni& w) { select(w, "CBCPU", "Intel"); },
     "Stored",
     nullptr},
    {"listWithoutPlaceholderWritten",
     {{"_TypPC.ext", "Server\r\n"}},
     [](TFormHlavni& w) { select(w, "CBTypPocitace", "Notebook"); },
     "Stored",
     nullptr},
    {"placeholderChosenWithoutFile",
     {{"_GrafikaJmeno.ext", "Card"}},
     [](TFormHlavni& w) {
         auto* combo = control<QComboBox>(w, "CBGrafickaKartaKonektor");
         // The placeholder is the last item, so index count() - 1 selects it.
         combo->setCurrentIndex(combo->count() - 1); // the placeholder
     },
     "Stored",
     nullptr},
    {"textOfNoItemKeepsItsFile",
     {{"_OS.ext", "windows me\r\n"}, {"_Telefon.ext", "1"}},
     [](TFormHlavni& w) { control<MemoLine>(w, "MemoTelefon")->setText(QStringLiteral("2")); },
     "Stored",
     nullptr},
    {"dependentChoiceWritten",
     {{"_Zdroj.ext", "PSU"}},
     [](TFormHlavni& w) { select(w, "CBZdrojKabelaz", "ATX"); },
     "Stored",
     nullptr},
    {"dependentChoiceOfAnEmptiedNameKept",
     {{"_1Harddisk.ext", "Disk"}, {"_1HarddiskRPM.ext", "5400\r\n"}},
     [](TFormHlavni& w) {
         // The component name is emptied while its dependent RPM choice is changed, the "emptied
         // component name" way of saving.
         control<MemoLine>(w, "Memo1Harddisk")->clear();
         select(w, "CBRPM1Harddisk", "7200");
     },
     "Stored",
     nullptr},
    {"savedUnderANewName",
     {{"_CPU.ext", "AMD\r\n"}, {"_OS.ext", "windows me\r\n"}},
     [](TFormHlavni& w) {
         control<MemoLine>(w, "MemoMajitel")->setText(QStringLiteral("Nový"));
         select(w, "CBCPU", "Intel");
     },
     "Nový",
     nullptr},
    {"savedOverAnotherStoredOwner",
     {{"_OS.ext", "windows me\r\n"}},
     [](TFormHlavni& w) { control<MemoLine>(w, "MemoMajitel")->setText(QStringLiteral("Nový")); },
     "Nový",
     [] { writeFileBytes(TestEnv::dataFolder() + "Nový_OS.ext", "Windows ME\r\n"); }},
    {"keptFileChangedOutside",
     {{"_OS.ext", "windows me\r\n"}},
     [](TFormHlavni& w) { control<MemoLine>(w, "MemoTelefon")->setText(QStringLiteral("2")); },
     "Stored",
     [] { writeFileBytes(TestEnv::dataFolder() + "Stored_OS.ext", "Windows ME\r\n"); }},
};

class EditAfterSaveTest : public MainWindowTest, public ::testing::WithParamInterface<EditAfterSaveCase> {};

TEST_P(EditAfterSaveTest, ShowsTheListsReopeningShows) {
    const EditAfterSaveCase& c = GetParam();
    // Written before newOwner and loadOwner so the load reads them.
    for (const auto& [suffix, bytes] : c.files)
        writeFileBytes(data(QStringLiteral("Stored"), suffix), bytes);
    newOwner();
    loadOwner(w(), QStringLiteral("Stored"));
    control<QPushButton>(w(), "BtnUpravit")->click();
    c.edit(w());
    // The outside change comes after the edit and before Save; the Yes is queued before the click
    // so the save carries on.
    if (c.outside) {
        c.outside();
        messages().answer(QMessageBox::Yes);
    }
    control<QPushButton>(w(), "BtnUlozit")->click();
    // One message when a file changed outside, none otherwise.
    ASSERT_EQ(messages().shown().size(), c.outside ? 1 : 0);
    messages().clearShown();
    // Label31 shown marks the opened mode the save returns to; Edit is clicked again to capture
    // the lists that state gives.
    ASSERT_FALSE(control<QLabel>(w(), "Label31")->isHidden());
    control<QPushButton>(w(), "BtnUpravit")->click();
    const QMap<QString, QString> afterSave = shownLists(w());

    // Re-opens under the saved name, which may be new, and edits again; each list must equal the
    // one Edit showed right after the save.
    loadOwner(w(), QString::fromUtf8(c.savedAs));
    control<QPushButton>(w(), "BtnUpravit")->click();
    EXPECT_TRUE(messages().shown().isEmpty());
    const QMap<QString, QString> reopened = shownLists(w());
    for (auto it = reopened.cbegin(); it != reopened.cend(); ++it)
        EXPECT_EQ(afterSave.value(it.key()), it.value()) << it.key().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Saves, EditAfterSaveTest, ::testing::ValuesIn(kEditAfterSaveCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, SaveUnderTheSameNameWritesAndReturnsToTheOpenedMode) {
    newOwner();
    GoldenRecord::fill(w());
    control<QPushButton>(w(), "BtnPridat")->click();
    const QString owner = GoldenRecord::owner;
    // Three extra files: _Majitel.maj must be gone after the save, _ZarukaCPU.ini leaves only the
    // CPU warranty image shown, and _Profily.ext makes BtnUzivatelskeProfily bold.
    writeFileBytes(data(owner, "_Majitel.maj"), "stray");
    writeFileBytes(data(owner, "_ZarukaCPU.ini"), "[x]\r\n");
    writeFileBytes(data(owner, "_Profily.ext"), "accounts");
    openOwner(w(), owner);
    // Every warranty image and a bold BtnSeriovaCisla are set by hand, so the checks below prove
    // the save recomputes them from the files.
    for (const ComponentSlot& slot : componentSlots())
        w().warrantyImage(slot, WarrantyStatus::Valid)->show();
    QFont bold = control<QPushButton>(w(), "BtnSeriovaCisla")->font();
    bold.setBold(true);
    control<QPushButton>(w(), "BtnSeriovaCisla")->setFont(bold);
    control<QPushButton>(w(), "BtnUpravit")->click();
    control<MemoLine>(w(), "MemoTelefon")->setText(QStringLiteral("777"));
    // Index 1 is Intel here; it is written as "Intel\r\n", and afterwards CBCPU holds only that
    // one item.
    control<QComboBox>(w(), "CBCPU")->setCurrentIndex(1);
    control<QPushButton>(w(), "BtnUlozit")->click();

    // Memo fields are written without a line ending, list choices with one.
    EXPECT_EQ(readFileBytes(data(owner, "_Telefon.ext")), QByteArray("777"));
    EXPECT_EQ(readFileBytes(data(owner, "_CPU.ext")), QByteArray("Intel\r\n"));
    EXPECT_FALSE(QFileInfo::exists(data(owner, "_Majitel.maj")));
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Otevřený majitel: ") + owner);
    EXPECT_FALSE(control<QLabel>(w(), "Label31")->isHidden());
    EXPECT_TRUE(control<QLabel>(w(), "Label32")->isHidden());
    EXPECT_FALSE(control<QPushButton>(w(), "BtnUpravit")->isHidden());
    EXPECT_TRUE(control<QPushButton>(w(), "BtnUlozit")->isHidden());
    EXPECT_TRUE(control<QPushButton>(w(), "BtnPridat")->isHidden());
    EXPECT_TRUE(control<QMenu>(w(), "Nstroje1")->menuAction()->isEnabled());
    // After the save, focus goes to BtnUvodniPanel and every record input is disabled again.
    EXPECT_EQ(w().focusWidget(), control<QPushButton>(w(), "BtnUvodniPanel"));
    for (QWidget* input : w().recordInputs())
        EXPECT_FALSE(input->isEnabled()) << input->objectName().toStdString();
    // Only the CPU slot has a warranty file.
    for (const ComponentSlot& slot : componentSlots())
        EXPECT_EQ(!w().warrantyImage(slot, WarrantyStatus::Valid)->isHidden(),
                  QLatin1String(slot.key) == "CPU")
            << slot.key;
    EXPECT_TRUE(control<QPushButton>(w(), "BtnUzivatelskeProfily")->font().bold());
    EXPECT_FALSE(control<QPushButton>(w(), "BtnSeriovaCisla")->font().bold());
    EXPECT_EQ(control<QComboBox>(w(), "CBCPU")->count(), 1);
}

TEST_F(MainWindowTest, SaveUnderAChangedNameWritesASecondRecord) {
    newOwner();
    GoldenRecord::fill(w());
    control<QPushButton>(w(), "BtnPridat")->click();
    const QString old = GoldenRecord::owner;
    // Detail files for the old name; the snapshot proves the save under the new name leaves all of
    // them untouched.
    GoldenRecord::writeDetailFiles(old);
    const QMap<QString, QByteArray> oldFiles = snapshotTree(TestEnv::home());
    openOwner(w(), old);
    control<QPushButton>(w(), "BtnUpravit")->click();
    control<MemoLine>(w(), "MemoMajitel")->setText(QStringLiteral("Jan Nový"));
    control<MemoLine>(w(), "MemoTelefon")->setText(QStringLiteral("555"));
    control<QPushButton>(w(), "BtnUlozit")->click();

    // Every file of the old name is unchanged; the new name has the field files only.
    const QMap<QString, QByteArray> after = snapshotTree(TestEnv::home());
    for (auto it = oldFiles.cbegin(); it != oldFiles.cend(); ++it)
        EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
    // The new name gets its _Majitel.maj in the documents folder and its field files, but no
    // detail file such as _Poznamky.ext, so BtnPoznamky is not bold.
    EXPECT_TRUE(TextFile::exists(TestEnv::documentsFolder() + "Jan Nový_Majitel.maj"));
    EXPECT_TRUE(TextFile::exists(data("Jan Nový", "_Telefon.ext")));
    EXPECT_FALSE(QFileInfo::exists(data("Jan Nový", "_Poznamky.ext")));
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Otevřený majitel: Jan Nový"));
    EXPECT_FALSE(control<QPushButton>(w(), "BtnPoznamky")->font().bold());
}

TEST_F(MainWindowTest, SaveRefusesAnEmptyOrUnsafeNameAndStaysInTheEditMode) {
    // An empty name and a name with a backslash both get the same prompt and are not saved.
    for (const QString& owner : {QString(), QStringLiteral("a\\b")}) {
        newOwner();
        openOwner(w(), QStringLiteral("Stored"));
        control<QPushButton>(w(), "BtnUpravit")->click();
        control<MemoLine>(w(), "MemoMajitel")->setText(owner);
        // Snapshot of the whole root: a refused save may change no file anywhere.
        const QMap<QString, QByteArray> before = snapshotTree(TestEnv::root());
        // The Ok is queued before Save, so the prompt closes without blocking the test.
        messages().answer(QMessageBox::Ok);
        control<QPushButton>(w(), "BtnUlozit")->click();
        ASSERT_EQ(messages().shown().size(), 1);
        EXPECT_EQ(messages().shown().first().title, QStringLiteral("Zadat jméno majitele"));
        messages().clearShown();
        EXPECT_EQ(snapshotTree(TestEnv::root()), before);
        EXPECT_FALSE(control<QLabel>(w(), "Label32")->isHidden());
        EXPECT_TRUE(control<MemoLine>(w(), "MemoMajitel")->isEnabled());
        EXPECT_EQ(w().windowTitle(), QStringLiteral("Nyní upravujete majitele"));
    }
}

// A file of the save that cannot be written (a folder in its place) leaves
// every stored file as it was: no field written, no emptied field's file
// deleted, neither the stray owner-list file nor a withdrawn build date
// gone. The window stays in its mode with what was typed.
TEST_F(MainWindowTest, SaveThatCannotWriteChangesNoStoredFile) {
    newOwner();
    GoldenRecord::fill(w());
    control<QPushButton>(w(), "BtnPridat")->click();
    const QString owner = GoldenRecord::owner;
    writeFileBytes(data(owner, "_Majitel.maj"), "stray");
    QFile::remove(data(owner, "_Case.ext"));
    // A folder in the place of _Case.ext makes that one write fail.
    QDir().mkpath(data(owner, "_Case.ext"));
    openOwner(w(), owner);
    control<QPushButton>(w(), "BtnUpravit")->click();
    // The controls are empty after Add: saving them deletes the memo files.
    control<MemoLine>(w(), "MemoTelefon")->setText(QStringLiteral("777"));
    control<MemoText>(w(), "MemoOSSerial")->setPlainText(QStringLiteral("abc"));
    control<MemoText>(w(), "MemoCase")->setText(QStringLiteral("Big Tower"));
    // Opening and cancelling the build settings withdraws the build date; the failed save must
    // keep _Sestaveno.ext, the successful one removes it.
    control<QPushButton>(w(), "BtnNastaveniSestaveni")->click();
    control<QPushButton>(w(), "BtnNastaveniSestaveniStorno")->click();
    const QMap<QString, QByteArray> before = snapshotTree(TestEnv::root());
    messages().answer(QMessageBox::Ok);
    control<QPushButton>(w(), "BtnUlozit")->click();
    ASSERT_EQ(messages().shown().size(), 1);
    // One critical message naming _Case.ext, with root unchanged: not even the memo files of empty
    // fields are deleted.
    EXPECT_EQ(messages().shown().first().icon, QMessageBox::Critical);
    EXPECT_TRUE(messages().shown().first().text.contains(QStringLiteral("_Case.ext")));
    messages().clearShown();
    EXPECT_EQ(snapshotTree(TestEnv::root()), before);
    EXPECT_FALSE(control<QLabel>(w(), "Label32")->isHidden());
    EXPECT_TRUE(control<MemoLine>(w(), "MemoTelefon")->isEnabled());
    EXPECT_EQ(control<MemoText>(w(), "MemoOSSerial")->toPlainText(), QStringLiteral("abc"));
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Nyní upravujete majitele"));

    // With the way clear, the same save goes through whole.
    QDir().rmdir(data(owner, "_Case.ext"));
    // The loaded owner is remembered again before the same Save is clicked a second time.
    ASSERT_TRUE(w().rememberLoadedOwner(owner));
    control<QPushButton>(w(), "BtnUlozit")->click();
    EXPECT_TRUE(messages().shown().isEmpty());
    EXPECT_EQ(readFileBytes(data(owner, "_Telefon.ext")), QByteArray("777"));
    // The OS serial typed as "abc" is stored as "ABC".
    EXPECT_EQ(readFileBytes(data(owner, "_SerioveCisloOS.ext")), QByteArray("ABC"));
    EXPECT_EQ(readFileBytes(data(owner, "_Case.ext")), QByteArray("Big Tower"));
    // The field left empty loses its file (_Firma.ext), and the stray _Majitel.maj and the build
    // date file are removed.
    EXPECT_FALSE(QFileInfo::exists(data(owner, "_Firma.ext")));
    EXPECT_FALSE(QFileInfo::exists(data(owner, "_Majitel.maj")));
    EXPECT_FALSE(QFileInfo::exists(data(owner, "_Sestaveno.ext")));
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Otevřený majitel: ") + owner);
}

} // namespace
