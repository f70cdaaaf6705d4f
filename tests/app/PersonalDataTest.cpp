/*
 * Tests the personal-data and password form through its named child controls: each of the four
 * contact fields mirrors one file in the data folder, and the masked edit with its save button
 * stores the start password through StartPassword. The fixture builds one form lazily and keeps it
 * for the whole test, so a hide followed by show reuses it, and each show rereads the files and
 * the password state. Tests lay down files with writeFileBytes before or between shows, drive the
 * controls by clicking, typing or setting text, and then compare file bytes and control state.
 * Message boxes are answered in advance through messages() and counted afterwards, and the
 * parameterized suites repeat the OK and unreadable-file checks over value sets and over each of
 * the four files.
 */
#include "AppTest.h"
#include "support/Controls.h"

#include "app/TFormOsobniUdaje.h"
#include "common/ErrorTexts.h"
#include "common/FileMessages.h"
#include "common/WriterLock.h"
#include "core/start/StartPassword.h"
#include "support/core/FileSizeLimit.h"
#include "support/core/OtherCopy.h"
#include "widgets/Memo.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

namespace {

// Same order as fields(), so index i pairs kContactFiles[i] with fields().at(i) in the loops
// below; reordering one list without the other checks each field against the wrong file.
const char* const kContactFiles[] = {"OsobniJmeno.ext", "OsobniTelefon.ext", "OsobniEmail.ext",
                                     "OsobniWeb.ext"};

// Each helper looks its control up by object name, so renaming a control in the form breaks these
// tests rather than the form.
class PersonalDataTest : public AppTest {
protected:
    // Built on the first call and kept until TearDown, so every later call, and each hide and
    // show, works on the same instance; files written before the first call are already in place
    // when it is built.
    TFormOsobniUdaje& window() {
        if (!m_window)
            m_window = std::make_unique<TFormOsobniUdaje>();
        return *m_window;
    }
    // Fields in kContactFiles order; the loops call this again for each index, and each call looks
    // the four controls up anew.
    QList<MemoLine*> fields() {
        TFormOsobniUdaje& w = window();
        return {control<MemoLine>(w, "MemoOsobniJmeno"), control<MemoLine>(w, "MemoOsobniTelefon"),
                control<MemoLine>(w, "MemoOsobniEmail"), control<MemoLine>(w, "MemoOsobniWeb")};
    }
    // The Base colour the form has put on the password edit's own palette.
    QColor passwordBackground() {
        return control<QLineEdit>(window(), "MaskEdit1")->palette().color(QPalette::Base);
    }
    // The application's default Base colour for that edit; when passwordBackground() equals it,
    // the form shows no unsaved password input.
    QColor windowColour() {
        return QApplication::palette(control<QLineEdit>(window(), "MaskEdit1")).color(QPalette::Base);
    }
    // The form is destroyed before the base teardown runs, so it never outlives it.
    void TearDown() override {
        m_window.reset();
        AppTest::TearDown();
    }

    std::unique_ptr<TFormOsobniUdaje> m_window;
};

TEST_F(PersonalDataTest, ShowingLoadsTheFilesAndThePasswordState) {
    // UTF-8 bytes; the first assertion expects them decoded to the name with its accent.
    writeFileBytes(dataFile("OsobniJmeno.ext"), "Jan Nov\xC3\xA1k");
    writeFileBytes(dataFile("OsobniEmail.ext"), "jan@example.org\r\nsecond line");
    // The web field must show these bytes as the text asserted for it below, although they are not
    // the UTF-8 used for the name file.
    writeFileBytes(dataFile("OsobniWeb.ext"), "P\xF8\xEDli\x9A"); // written on Windows in its code page
    TFormOsobniUdaje& w = window();
    // Stale text and a typed password set before show: show must replace the telephone text with
    // the empty value of its missing file and empty the password edit.
    control<MemoLine>(w, "MemoOsobniTelefon")->setText("left from before");
    control<QLineEdit>(w, "MaskEdit1")->setText("typed");
    w.show();
    EXPECT_EQ(control<MemoLine>(w, "MemoOsobniJmeno")->text(), QStringLiteral("Jan Novák"));
    EXPECT_EQ(control<MemoLine>(w, "MemoOsobniTelefon")->text(), "");
    EXPECT_EQ(control<MemoLine>(w, "MemoOsobniEmail")->text(), "jan@example.org\r\nsecond line");
    EXPECT_EQ(control<MemoLine>(w, "MemoOsobniWeb")->text(), QStringLiteral("Příliš"));
    EXPECT_TRUE(control<QLineEdit>(w, "MaskEdit1")->text().isEmpty());
    EXPECT_EQ(passwordBackground(), windowColour());
    EXPECT_TRUE(control<QLabel>(w, "HesloAno")->isHidden());
    EXPECT_FALSE(control<QLabel>(w, "HesloNe")->isHidden());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Osobní údaje/Heslo"));
    // The four Memo controls stay hidden after show.
    for (MemoText* memo : {control<MemoText>(w, "Memo1"), control<MemoText>(w, "Memo2"),
                           control<MemoText>(w, "Memo3"), control<MemoText>(w, "Memo4")})
        EXPECT_TRUE(memo->isHidden());

    // Hide and show again reread the password state: with a hashed password file now present the
    // set label appears, while the edit still starts empty and never shows the stored password.
    w.hide();
    writeFileBytes(StartPassword::path(), StartPassword::hashedForm("x", "0123456789abcdef", 1000));
    w.show();
    EXPECT_FALSE(control<QLabel>(w, "HesloAno")->isHidden());
    EXPECT_TRUE(control<QLineEdit>(w, "MaskEdit1")->text().isEmpty());
}

// One OK run: values holds the four field texts in kContactFiles order, and name becomes the
// test's name.
struct OkCase {
    const char* name;
    std::array<const char*, 4> values;
};

// spacesKept shows that values are stored as typed: a lone space counts as filled and is written,
// and only a truly empty field removes its file.
const OkCase kOkCases[] = {
    {"allFilled", {"Jan Novák", "+420123456789", "jan@example.org", "www.example.org"}},
    {"someEmpty", {"Jan Novák", "", "jan@example.org", ""}},
    {"allEmpty", {"", "", "", ""}},
    {"spacesKept", {"  Jan  ", " ", "", "x"}},
};

class PersonalOkTest : public PersonalDataTest, public ::testing::WithParamInterface<OkCase> {};

// Every file starts as "old", so each field has to either overwrite it with exactly its bytes or
// delete it when empty; removing the folder first leaves no other files behind.
TEST_P(PersonalOkTest, OkWritesFilledFieldsAndRemovesEmptyOnes) {
    const OkCase& c = GetParam();
    QDir(TestEnv::dataFolder()).removeRecursively();
    for (int i = 0; i < 4; ++i)
        writeFileBytes(dataFile(kContactFiles[i]), "old");
    TFormOsobniUdaje& w = window();
    w.show();
    for (int i = 0; i < 4; ++i)
        fields().at(i)->setText(QString::fromUtf8(c.values[size_t(i)]));
    control<QPushButton>(w, "BtnOK")->click();
    // A successful OK hides the form.
    EXPECT_TRUE(w.isHidden());
    for (int i = 0; i < 4; ++i) {
        const QByteArray value(c.values[size_t(i)]);
        if (value.isEmpty())
            EXPECT_FALSE(QFile::exists(dataFile(kContactFiles[i]))) << kContactFiles[i];
        else
            EXPECT_EQ(readFileBytes(dataFile(kContactFiles[i])), value) << kContactFiles[i];
    }
    // The password is not touched.
    EXPECT_FALSE(QFile::exists(StartPassword::path()));
}

// Each test is named after its case, for example Values/PersonalOkTest.allEmpty/0.
INSTANTIATE_TEST_SUITE_P(Values, PersonalOkTest, ::testing::ValuesIn(kOkCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With the folder gone, OK has to create it before the name file can be written.
TEST_F(PersonalDataTest, OkCreatesTheDataFolder) {
    QDir(TestEnv::dataFolder()).removeRecursively();
    TFormOsobniUdaje& w = window();
    w.show();
    control<MemoLine>(w, "MemoOsobniJmeno")->setText("Jan");
    control<QPushButton>(w, "BtnOK")->click();
    EXPECT_EQ(readFileBytes(dataFile("OsobniJmeno.ext")), "Jan");
}

// The contact files of one OK are one change: a telephone file that cannot
// be written leaves the name file unwritten and the web file undeleted.
TEST_F(PersonalDataTest, OkThatCannotWriteReportsWritesNothingAndStaysOpen) {
    // The web field is cleared below, so a successful OK would delete this file; after the failed
    // OK it must still hold "kept".
    writeFileBytes(dataFile("OsobniWeb.ext"), "kept");
    TFormOsobniUdaje& w = window();
    w.show();
    control<MemoLine>(w, "MemoOsobniJmeno")->setText("Jan");
    control<MemoLine>(w, "MemoOsobniTelefon")->setText("123456789");
    control<MemoLine>(w, "MemoOsobniWeb")->clear();
    // The answer is queued before the click, because the error box is shown during it.
    messages().answer(QMessageBox::Ok);
    {
        // Room for the name, not for the telephone.
        FileSizeLimit fullDisk(8);
        // "Jan" is 3 bytes and "123456789" is 9, so under the limit of 8 only the telephone write
        // fails; leaving the block lifts the limit for the second OK.
        control<QPushButton>(w, "BtnOK")->click();
    }
    // Exactly one box, and a critical one; the form stays open with the edits still in place.
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown().at(0).icon, QMessageBox::Critical);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(QFile::exists(dataFile("OsobniJmeno.ext")));
    EXPECT_FALSE(QFile::exists(dataFile("OsobniTelefon.ext")));
    EXPECT_EQ(readFileBytes(dataFile("OsobniWeb.ext")), "kept");
    // With room again, the next OK writes it all and asks nothing.
    control<QPushButton>(w, "BtnOK")->click();
    // Still one box: the second OK succeeds without asking anything.
    EXPECT_EQ(messages().shown().size(), 1);
    EXPECT_TRUE(w.isHidden());
    EXPECT_EQ(readFileBytes(dataFile("OsobniJmeno.ext")), "Jan");
    EXPECT_EQ(readFileBytes(dataFile("OsobniTelefon.ext")), "123456789");
    EXPECT_FALSE(QFile::exists(dataFile("OsobniWeb.ext")));
}

// OK writes and deletes only what the user changed: files left alone keep
// their bytes (a file written on Windows stays in its code page), and a
// field another copy of the program changed meanwhile is not undone.
TEST_F(PersonalDataTest, OkWithNothingChangedWritesNothing) {
    const QByteArray windows = "P\xF8\xEDli\x9A";
    writeFileBytes(dataFile("OsobniJmeno.ext"), windows);
    writeFileBytes(dataFile("OsobniTelefon.ext"), "");
    writeFileBytes(dataFile("OsobniEmail.ext"), "jan@example.org");
    TFormOsobniUdaje& w = window();
    w.show();
    // Written after show, standing for another copy of the program saving meanwhile; the email
    // field was not edited, so OK must leave this newer value in place.
    writeFileBytes(dataFile("OsobniEmail.ext"), "new@example.org");
    control<QPushButton>(w, "BtnOK")->click();
    EXPECT_TRUE(messages().shown().isEmpty());
    EXPECT_TRUE(w.isHidden());
    // The name field was not edited, so its file keeps its original code-page bytes instead of
    // being rewritten.
    EXPECT_EQ(readFileBytes(dataFile("OsobniJmeno.ext")), windows);
    EXPECT_EQ(readFileBytes(dataFile("OsobniEmail.ext")), "new@example.org");
    // An empty file is no stored value: OK removes it, as for an emptied field.
    EXPECT_FALSE(QFile::exists(dataFile("OsobniTelefon.ext")));
    // The web file never existed, and an empty field creates none.
    EXPECT_FALSE(QFile::exists(dataFile("OsobniWeb.ext")));
}

// A contact file that is there but cannot be read shows empty; the window
// says so, and neither OK nor anything else deletes it or writes over it.
struct UnreadableContact {
    // make builds the unreadable entry at a path; stillThere checks afterwards that the same kind
    // of entry is still there.
    const char* name;
    void (*make)(const QString& path);
    bool (*stillThere)(const QString& path);
};

// readError is a symbolic link to the process's memory file, checked later by its link target;
// folder is a directory in the file's place.
const UnreadableContact kUnreadable[] = {
    {"readError", [](const QString& path) { ASSERT_TRUE(QFile::link("/proc/self/mem", path)); },
     [](const QString& path) { return QFileInfo(path).symLinkTarget() == "/proc/self/mem"; }},
    {"folder", [](const QString& path) { ASSERT_TRUE(QDir().mkpath(path)); },
     [](const QString& path) { return QFileInfo(path).isDir(); }},
};

// The parameter pairs the kind of entry with the index, 0 to 3, of the kContactFiles entry it
// replaces.
class PersonalUnreadableTest : public PersonalDataTest,
                               public ::testing::WithParamInterface<std::tuple<UnreadableContact, int>> {};

TEST_P(PersonalUnreadableTest, IsReportedAndNeverDeletedOrOverwritten) {
    const auto& [kind, unreadable] = GetParam();
    // The folder is created explicitly because QFile::link does not create the folder the link
    // goes in.
    QDir().mkpath(TestEnv::dataFolder());
    for (int i = 0; i < 4; ++i)
        if (i != unreadable)
            writeFileBytes(dataFile(kContactFiles[i]), "stored");
    const QString path = dataFile(kContactFiles[unreadable]);
    kind.make(path);

    TFormOsobniUdaje& w = window();
    // Queued for the error box that show itself raises.
    messages().answer(QMessageBox::Ok);
    w.show();
    ASSERT_EQ(messages().shown().size(), 1);
    // The box text is notReadViewOnly for that path; afterwards every field, not only the
    // unreadable one, is read-only and OK is disabled.
    EXPECT_EQ(messages().shown().at(0).text, FileMessages::notReadViewOnly(path).message());
    EXPECT_EQ(messages().shown().at(0).icon, QMessageBox::Critical);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(fields().at(i)->text(), i == unreadable ? "" : "stored");
        EXPECT_TRUE(fields().at(i)->isReadOnly());
    }
    EXPECT_FALSE(control<QPushButton>(w, "BtnOK")->isEnabled());

    // Neither the button nor its handler stores anything.
    control<QPushButton>(w, "BtnOK")->click();
    // The slot is also called directly, bypassing the disabled button; invokeMethod returns true
    // only if a slot by that name ran, and even then nothing is stored and the form stays open.
    EXPECT_TRUE(QMetaObject::invokeMethod(&w, "BtnOKClick"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(messages().shown().size(), 1);
    // The unreadable entry survives both the click and the direct call, and the other three files
    // keep "stored".
    EXPECT_TRUE(kind.stillThere(path));
    for (int i = 0; i < 4; ++i) {
        if (i != unreadable) {
            EXPECT_EQ(readFileBytes(dataFile(kContactFiles[i])), "stored");
        }
    }

    // Closing says nothing more; once the file reads again, OK stores.
    control<QPushButton>(w, "BtnZavrit")->click();
    EXPECT_EQ(messages().shown().size(), 1);
    // QFile::remove takes the link away and rmdir the empty folder; each of the two calls simply
    // fails on the other kind, so both run in either case.
    QFile::remove(path);
    QDir().rmdir(path);
    // The next show rereads the files, so with the entry gone the field is editable again and OK
    // writes the new file.
    w.show();
    EXPECT_TRUE(control<QPushButton>(w, "BtnOK")->isEnabled());
    EXPECT_FALSE(fields().at(unreadable)->isReadOnly());
    fields().at(unreadable)->setText("new");
    control<QPushButton>(w, "BtnOK")->click();
    EXPECT_EQ(readFileBytes(path), "new");
}

// Eight tests, two kinds times four files, each named like folder_2.
INSTANTIATE_TEST_SUITE_P(Files, PersonalUnreadableTest,
                         ::testing::Combine(::testing::ValuesIn(kUnreadable), ::testing::Range(0, 4)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::to_string(std::get<1>(info.param));
                         });

TEST_F(PersonalDataTest, CloseDiscardsTheEdits) {
    writeFileBytes(dataFile("OsobniJmeno.ext"), "Jan");
    // Three ways of closing: the Close button, Esc in a field, and close(); the form is reused
    // across the iterations because window() keeps it.
    for (const auto& close : std::initializer_list<std::function<void(TFormOsobniUdaje&)>>{
             [](TFormOsobniUdaje& w) { control<QPushButton>(w, "BtnZavrit")->click(); },
             [](TFormOsobniUdaje& w) { pressKey(control<MemoLine>(w, "MemoOsobniWeb"), Qt::Key_Escape); },
             [](TFormOsobniUdaje& w) { w.close(); }}) {
        TFormOsobniUdaje& w = window();
        w.show();
        control<MemoLine>(w, "MemoOsobniJmeno")->setText("Petr");
        control<MemoLine>(w, "MemoOsobniWeb")->setText("web");
        close(w);
        // After each close the fields show the files again, "Jan" and an empty web field, and
        // nothing was written or created.
        EXPECT_TRUE(w.isHidden());
        EXPECT_EQ(control<MemoLine>(w, "MemoOsobniJmeno")->text(), "Jan");
        EXPECT_EQ(control<MemoLine>(w, "MemoOsobniWeb")->text(), "");
        EXPECT_EQ(readFileBytes(dataFile("OsobniJmeno.ext")), "Jan");
        EXPECT_FALSE(QFile::exists(dataFile("OsobniWeb.ext")));
    }
}

TEST_F(PersonalDataTest, TelephoneTypingStopsAtThirteenCharacters) {
    TFormOsobniUdaje& w = window();
    w.show();
    // 17 characters typed; only the first 13, "+420123456789", are kept.
    typeText(control<MemoLine>(w, "MemoOsobniTelefon"), "+4201234567890123");
    EXPECT_EQ(control<MemoLine>(w, "MemoOsobniTelefon")->text(), "+420123456789");
    // The name field takes all 40 typed characters, so the limit belongs to the telephone field
    // alone.
    typeText(control<MemoLine>(w, "MemoOsobniJmeno"), QString(40, QLatin1Char('a')));
    EXPECT_EQ(control<MemoLine>(w, "MemoOsobniJmeno")->text().size(), 40);
    // A longer stored number is shown whole.
    writeFileBytes(dataFile("OsobniTelefon.ext"), "+420 123 456 789");
    w.hide();
    w.show();
    EXPECT_EQ(control<MemoLine>(w, "MemoOsobniTelefon")->text(), "+420 123 456 789");
    // It cannot grow by typing, but it can be shortened.
    control<MemoLine>(w, "MemoOsobniTelefon")->end(false);
    typeText(control<MemoLine>(w, "MemoOsobniTelefon"), "0");
    EXPECT_EQ(control<MemoLine>(w, "MemoOsobniTelefon")->text(), "+420 123 456 789");
    pressKey(control<MemoLine>(w, "MemoOsobniTelefon"), Qt::Key_Backspace);
    EXPECT_EQ(control<MemoLine>(w, "MemoOsobniTelefon")->text(), "+420 123 456 78");
    // The password edit's limit is 20.
    EXPECT_EQ(control<QLineEdit>(w, "MaskEdit1")->maxLength(), 20);
}

TEST_F(PersonalDataTest, EnterMovesToTheNextControl) {
    TFormOsobniUdaje& w = window();
    w.show();
    // The form is made the active window so that setFocus and the key presses act on it.
    QApplication::setActiveWindow(&w);
    control<MemoLine>(w, "MemoOsobniJmeno")->setFocus();
    const QList<QWidget*> order{control<MemoLine>(w, "MemoOsobniTelefon"),
                                control<MemoLine>(w, "MemoOsobniEmail"),
                                control<MemoLine>(w, "MemoOsobniWeb"), control<QLineEdit>(w, "MaskEdit1")};
    // Each Return moves from the current focus to the next control in this order, ending on the
    // password edit; the form stays open, so Return does not act as OK.
    for (QWidget* next : order) {
        pressKey(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), next);
    }
    EXPECT_TRUE(w.isVisible());
}

TEST_F(PersonalDataTest, SavingThePassword) {
    TFormOsobniUdaje& w = window();
    w.show();
    EXPECT_EQ(passwordBackground(), windowColour());
    control<QLineEdit>(w, "MaskEdit1")->setText("Tajne1");
    // Typing marks the input as unsaved with this colour; a successful save, including a save of
    // an emptied edit, restores the default.
    EXPECT_EQ(passwordBackground(), QColor(166, 202, 240));
    // The checkbox switches the edit between plain and masked echo.
    control<QCheckBox>(w, "CBZobrazitHeslo")->click();
    EXPECT_EQ(control<QLineEdit>(w, "MaskEdit1")->echoMode(), QLineEdit::Normal);
    control<QCheckBox>(w, "CBZobrazitHeslo")->click();
    EXPECT_EQ(control<QLineEdit>(w, "MaskEdit1")->echoMode(), QLineEdit::Password);

    // Saving shows the set label, restores the default colour and keeps the typed text in the
    // edit.
    control<QPushButton>(w, "BtnUlozit")->click();
    EXPECT_FALSE(control<QLabel>(w, "HesloAno")->isHidden());
    EXPECT_EQ(passwordBackground(), windowColour());
    EXPECT_EQ(control<QLineEdit>(w, "MaskEdit1")->text(), "Tajne1");
    // The file holds a hashed form that does not contain the plain text, and check accepts the
    // password.
    const QByteArray stored = readFileBytes(StartPassword::path());
    EXPECT_EQ(StartPassword::storedForm(stored), StartPassword::StoredForm::Hashed);
    EXPECT_FALSE(stored.contains("Tajne1"));
    EXPECT_TRUE(StartPassword::check("Tajne1"));

    // An empty field removes the password.
    control<QLineEdit>(w, "MaskEdit1")->clear();
    control<QPushButton>(w, "BtnUlozit")->click();
    EXPECT_TRUE(control<QLabel>(w, "HesloAno")->isHidden());
    EXPECT_FALSE(QFile::exists(StartPassword::path()));
    EXPECT_EQ(passwordBackground(), windowColour());
}

TEST_F(PersonalDataTest, LegacyFileIsReplacedAtTheNextSave) {
    QByteArray legacy = "Stare";
    // Each byte is XORed with the legacy scramble byte to build a file in the old form; check
    // accepts that file and is case-sensitive.
    for (char& byte : legacy)
        byte = char(quint8(byte) ^ StartPasswordSettings::legacyScrambleByte);
    writeFileBytes(StartPassword::path(), legacy);
    EXPECT_TRUE(StartPassword::check("Stare"));
    EXPECT_FALSE(StartPassword::check("stare"));

    TFormOsobniUdaje& w = window();
    w.show();
    EXPECT_FALSE(control<QLabel>(w, "HesloAno")->isHidden());
    control<QLineEdit>(w, "MaskEdit1")->setText("Stare");
    // Saving the same password replaces the legacy file with a hashed one containing neither the
    // scrambled nor the plain bytes, and check still accepts it.
    control<QPushButton>(w, "BtnUlozit")->click();
    const QByteArray stored = readFileBytes(StartPassword::path());
    EXPECT_EQ(StartPassword::storedForm(stored), StartPassword::StoredForm::Hashed);
    EXPECT_FALSE(stored.contains(legacy));
    EXPECT_FALSE(stored.contains("Stare"));
    EXPECT_TRUE(StartPassword::check("Stare"));
}

TEST_F(PersonalDataTest, PasswordThatCannotBeWrittenIsReported) {
    TFormOsobniUdaje& w = window();
    w.show();
    // The data folder is removed after show, and a regular file is put at the path its content
    // names, so the save has no folder to write into.
    QDir(TestEnv::dataFolder()).removeRecursively();
    writeFileBytes(TestEnv::dataBase() + QStringLiteral("/Tessaro"), "a file where the folder belongs");
    control<QLineEdit>(w, "MaskEdit1")->setText("x");
    messages().answer(QMessageBox::Ok);
    control<QPushButton>(w, "BtnUlozit")->click();
    // One critical box; the set label stays hidden and the input keeps its unsaved colour.
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown().at(0).icon, QMessageBox::Critical);
    EXPECT_TRUE(control<QLabel>(w, "HesloAno")->isHidden());
    // The unsaved input still shows as unsaved.
    EXPECT_EQ(passwordBackground(), QColor(166, 202, 240));
}

// Another running copy writing: the password is neither saved nor removed,
// and shows as unsaved; once that copy is done, it saves.
TEST_F(PersonalDataTest, PasswordWaitsForAnotherCopyWriting) {
    // Shortens how long the save waits for the writer lock, so each refused attempt returns
    // quickly; it is set back to 0 at the end.
    WriterLock::setWaitMs(100);
    // Runs once with a new password and once with an empty edit, which would remove the password;
    // each round first saves "Stare".
    for (const char* typed : {"Nove", ""}) {
        SCOPED_TRACE(typed);
        ASSERT_TRUE(StartPassword::save(QStringLiteral("Stare")).value());
        const QByteArray before = readFileBytes(StartPassword::path());
        TFormOsobniUdaje& w = window();
        w.show();
        control<QLineEdit>(w, "MaskEdit1")->setText(QString::fromLatin1(typed));
        const QColor unsaved = passwordBackground();
        {
            // While OtherCopy lives, the save is refused with the another-copy text, the file
            // keeps its bytes, the colour stays unsaved and the set label stays shown.
            OtherCopy other;
            messages().clearShown();
            messages().answer(QMessageBox::Ok);
            control<QPushButton>(w, "BtnUlozit")->click();
            ASSERT_EQ(messages().shown().size(), 1);
            EXPECT_EQ(messages().shown().at(0).text, ErrorTexts::text("ErrorAnotherCopyWriting"));
            EXPECT_EQ(readFileBytes(StartPassword::path()), before);
            EXPECT_EQ(passwordBackground(), unsaved);
            EXPECT_FALSE(control<QLabel>(w, "HesloAno")->isHidden());
        }
        // With OtherCopy gone the same click succeeds: the password is set for "Nove" and removed
        // for the empty edit.
        control<QPushButton>(w, "BtnUlozit")->click();
        EXPECT_EQ(StartPassword::isSet(), *typed != '\0');
        EXPECT_EQ(passwordBackground(), windowColour());
        // Hidden so that the next round's show rereads the state.
        w.hide();
    }
    WriterLock::setWaitMs(0);
}

TEST_F(PersonalDataTest, TextsFollowTheCurrentLanguageAtEachShowing) {
    TFormOsobniUdaje& w = window();
    w.show();
    EXPECT_EQ(control<QGroupBox>(w, "GroupBox2")->title(), QStringLiteral("Heslo pro spuštění programu"));
    // Changing the language does not retitle a form that is already shown; only the next show
    // applies the new texts.
    setCurrentLanguage(Language::English);
    EXPECT_EQ(control<QGroupBox>(w, "GroupBox2")->title(), QStringLiteral("Heslo pro spuštění programu"));
    w.hide();
    w.show();
    EXPECT_EQ(w.windowTitle(), "Personal data/Password");
    EXPECT_EQ(control<QGroupBox>(w, "GroupBox2")->title(), "Password for starting the program");
    EXPECT_EQ(control<QPushButton>(w, "BtnZavrit")->text(), "Close");
    EXPECT_EQ(control<MemoLine>(w, "MemoOsobniJmeno")->toolTip(),
              "Enter your first and last name in this field");
    // Size checked after the show in English.
    EXPECT_GE(w.height(), 610);
    EXPECT_EQ(w.width(), 418);
}

} // namespace
