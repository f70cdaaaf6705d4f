// The start window's command for opening a stored owner: the dialog, the
// opened-owner mode, the refusals and the warranty status images.
#include "ControlState.h"
#include "OpenOwnerFixture.h"
#include "support/Controls.h"

#include "app/GlyphButton.h"
#include "app/OpenOwner.h"
#include "app/TFormNastaveni.h"
#include "app/TFormStart.h"
#include "common/IniFile.h"
#include "record/TFormHlavni.h"
#include "widgets/Memo.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace {

// Values are compared as std::string so that gtest can print them readably when a check fails.
std::string text(const QString& s) {
    return s.toStdString();
}

// Builds one warranty dates file: warrantyFile("CPU", "1.1.2010", "1.1.2011") gives
// "[Warranty]\r\nCPUFrom=1.1.2010\r\nCPUTo=1.1.2011\r\n".
QString warrantyFile(const char* english, const char* from, const char* to) {
    return QStringLiteral("[Warranty]\r\n%1From=%2\r\n%1To=%3\r\n")
        .arg(QLatin1String(english), QLatin1String(from), QLatin1String(to));
}

TEST_F(OpenOwnerTest, OpensTheChosenOwnerInTheOpenedOwnerMode) {
    storeOwner(QStringLiteral("Stored"), {{"_Telefon.ext", "123"}});
    openOwner(QStringLiteral("Stored"));

    // Exactly one file dialog is requested; its title, folder and filter are checked.
    ASSERT_EQ(dialogs().fileRequests().size(), 1);
    const FileDialogRequest& request = dialogs().fileRequests().at(0);
    EXPECT_EQ(text(request.title), "Vybrat majitele");
    EXPECT_EQ(request.directory, TestEnv::documentsFolder());
    EXPECT_EQ(text(request.filter), "Soubor majitele (*.maj)");

    // In the opened-owner mode the main window replaces the start window, and every record input
    // is read-only.
    TFormHlavni& w = main();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(start().isHidden());
    EXPECT_EQ(text(w.windowTitle()), "Otevřený majitel: Stored");
    EXPECT_EQ(text(control<MemoLine>(w, "MemoMajitel")->text()), "Stored");
    EXPECT_EQ(text(control<MemoLine>(w, "MemoTelefon")->text()), "123");
    EXPECT_EQ(w.focusWidget(), control<QPushButton>(w, "BtnUvodniPanel"));
    // Edit, Delete and New are shown, while Add and Save are hidden.
    for (QWidget* input : w.recordInputs())
        EXPECT_FALSE(input->isEnabled()) << input->objectName();
    for (QWidget* shown : std::initializer_list<QWidget*>{
             control<QLabel>(w, "Label31"), control<QPushButton>(w, "BtnUpravit"),
             control<QPushButton>(w, "BtnSmazat"), control<QPushButton>(w, "BtnNovyMajitel"),
             control<QPushButton>(w, "BtnNastaveniSestaveniStorno"),
             control<QPushButton>(w, "BtnUvodniPanel")})
        EXPECT_FALSE(shown->isHidden()) << shown->objectName();
    for (QWidget* hidden : std::initializer_list<QWidget*>{
             control<QLabel>(w, "Label30"), control<QLabel>(w, "Label32"),
             control<QPushButton>(w, "BtnPridat"), control<QPushButton>(w, "BtnUlozit")})
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName();
    // The print, warranty and close actions are enabled, and the import action is disabled.
    EXPECT_TRUE(control<QAction>(w, "TiskSeznamu")->isEnabled());
    EXPECT_TRUE(control<QAction>(w, "Zruka1")->isEnabled());
    EXPECT_TRUE(control<QAction>(w, "Konec3")->isEnabled());
    EXPECT_TRUE(control<QAction>(w, "Smazatve1")->isVisible() &&
                control<QAction>(w, "Smazatve1")->isEnabled());
    EXPECT_FALSE(control<QAction>(w, "Importovatdetekovandata1")->isEnabled());
}

TEST_F(OpenOwnerTest, CancelledDialogClearsTheHiddenWindowAndReadsNothing) {
    storeOwner(QStringLiteral("Rich"),
               {{"_Telefon.ext", "123"},
                {"_Kodeky.ext", "K-Lite"},
                {"_ZarukaCPU.ini", warrantyFile("CPU", "1.1.2010", "1.1.2011").toUtf8()}});
    openOwner(QStringLiteral("Rich"));
    // Back on the start panel the main window is hidden, which is the state in which the dialog is
    // then cancelled.
    control<QPushButton>(main(), "BtnUvodniPanel")->click();
    // The snapshot is taken after the first opening, so the comparison below proves that a cancel
    // writes nothing.
    const QMap<QString, QByteArray> files = snapshotTree(TestEnv::root());

    // This test uses an empty path as the cancelled dialog's result.
    open(QString());

    TFormHlavni& w = main();
    EXPECT_TRUE(w.isHidden());
    EXPECT_FALSE(start().isHidden());
    EXPECT_EQ(text(control<MemoLine>(w, "MemoTelefon")->text()), "");
    EXPECT_EQ(text(control<MemoLine>(w, "MemoMajitel")->text()), "");
    // The codec combo and memo are back in their cleared states.
    EXPECT_EQ(text(controlState(w, QStringLiteral("CBKodeky"))), ".");
    EXPECT_EQ(text(controlState(w, QStringLiteral("MemoKodeky"))), "hidden:");
    EXPECT_FALSE(control<QLabel>(w, "Label31")->isHidden());
    EXPECT_TRUE(control<QPushButton>(w, "BtnPridat")->isHidden());
    for (QWidget* input : w.recordInputs())
        EXPECT_FALSE(input->isEnabled()) << input->objectName();
    // Caption and status images stay as the last owner left them.
    EXPECT_EQ(text(w.windowTitle()), "Otevřený majitel: Rich");
    EXPECT_EQ(text(controlState(w, QStringLiteral("images"))), "ZarukaCPUAno");
    EXPECT_EQ(snapshotTree(TestEnv::root()), files);

    // Opening the same owner again loads its data, so clearing the window did not touch the stored
    // files.
    openOwner(QStringLiteral("Rich"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(text(control<MemoLine>(w, "MemoTelefon")->text()), "123");
}

TEST_F(OpenOwnerTest, TheListFileIsReadFromTheDocumentsFolder) {
    storeOwner(QStringLiteral("Stored"), {{"_Telefon.ext", "from the documents folder"}});
    const QString elsewhere = TestEnv::root() + QStringLiteral("/elsewhere/");
    // Files with the same names lie in another folder; the owner still loads from the documents
    // folder, so only the chosen file's name counts.
    writeFileBytes(elsewhere + QStringLiteral("Stored_Majitel.maj"), "Other");
    writeFileBytes(elsewhere + QStringLiteral("Ghost_Majitel.maj"), "Ghost");

    open(elsewhere + QStringLiteral("Stored_Majitel.maj"));
    EXPECT_EQ(text(control<MemoLine>(main(), "MemoMajitel")->text()), "Stored");
    EXPECT_EQ(text(control<MemoLine>(main(), "MemoTelefon")->text()), "from the documents folder");

    control<QPushButton>(main(), "BtnUvodniPanel")->click();
    // The Ok answers the Critical box for Ghost, which has no list file in the documents folder.
    messages().answer(QMessageBox::Ok);
    open(elsewhere + QStringLiteral("Ghost_Majitel.maj"));
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown().at(0).icon, QMessageBox::Critical);
    EXPECT_TRUE(messages().shown().at(0).text.contains(QStringLiteral("Ghost_Majitel.maj")));
    EXPECT_TRUE(main().isHidden());
    EXPECT_FALSE(start().isHidden());
    // The refused owner leaves the main window hidden and cleared.
    EXPECT_EQ(text(control<MemoLine>(main(), "MemoMajitel")->text()), "");
}

// Owner-list texts that must not start a file name: the owner is refused
// before anything is read under the name.
struct UnsafeCase {
    // Names the generated test.
    const char* name;
    // The raw bytes of the owner list file.
    QByteArray listText;
};

// Each case tries one form of bad name. The nul case gives its length so that the NUL byte and the
// rest are kept, and the tooLong case holds 250 characters.
const UnsafeCase kUnsafeCases[] = {
    {"empty", ""},
    {"parentStep", "../outside"},
    {"parentStepOnly", ".."},
    {"slash", "sub/outside"},
    {"backslash", "..\\outside"},
    {"colon", "C:outside"},
    {"lineEnd", "outside\r\n"},
    {"nul", QByteArray("out\0side", 8)},
    {"tooLong", QByteArray(250, 'x')},
};

// The fixture runs once for each case in kUnsafeCases.
class UnsafeNameTest : public OpenOwnerTest, public ::testing::WithParamInterface<UnsafeCase> {};

TEST_P(UnsafeNameTest, IsRefusedWithAMessageAndNothingRead) {
    const UnsafeCase& c = GetParam();
    const QString listFile = TestEnv::documentsFolder() + QStringLiteral("Bad_Majitel.maj");
    // The list file holds the bad name text as its whole content.
    writeFileBytes(listFile, c.listText);
    // Where the files of the names would lie.
    const QString name = QString::fromUtf8(c.listText);
    const QStringList sentinels{TestEnv::dataBase() + QStringLiteral("/outside_Telefon.ext"),
                                TestEnv::dataFolder() + QStringLiteral("sub/outside_Telefon.ext"),
                                TestEnv::dataFolder() + QStringLiteral("_Telefon.ext")};
    for (const QString& sentinel : sentinels)
        writeFileBytes(sentinel, "sentinel");
    // A valid warranty file beside the parent-step sentinel would show up as a status image if it
    // were read; the images check below requires none.
    writeFileBytes(TestEnv::dataBase() + QStringLiteral("/outside_ZarukaCPU.ini"),
                   "[Warranty]\r\nCPUFrom=1.1.2010\r\nCPUTo=1.1.2011\r\n");
    const QMap<QString, QByteArray> files = snapshotTree(TestEnv::root());
    // The caption is kept so the test can show that a refusal does not change it.
    const QString caption = main().windowTitle();

    messages().answer(QMessageBox::Ok);
    open(listFile);

    ASSERT_EQ(messages().shown().size(), 1);
    const MessageRequest& box = messages().shown().at(0);
    EXPECT_EQ(text(box.title), "Majitele nelze otevřít");
    EXPECT_EQ(box.icon, QMessageBox::Warning);
    // The message lists the list file's path after a '\r', the line separator the message texts
    // use.
    EXPECT_TRUE(box.text.endsWith(QLatin1Char('\r') + listFile)) << text(box.text);
    EXPECT_TRUE(main().isHidden());
    EXPECT_FALSE(start().isHidden());
    EXPECT_EQ(text(control<MemoLine>(main(), "MemoMajitel")->text()), "");
    EXPECT_EQ(text(control<MemoLine>(main(), "MemoTelefon")->text()), "");
    EXPECT_EQ(main().windowTitle(), caption);
    EXPECT_EQ(text(controlState(main(), QStringLiteral("images"))), "");
    // Nothing under the test root was written, and no sentinel was changed.
    EXPECT_EQ(snapshotTree(TestEnv::root()), files);
    for (const QString& sentinel : sentinels)
        EXPECT_EQ(readFileBytes(sentinel), QByteArray("sentinel"));
}

// The case's name field becomes the test name.
INSTANTIATE_TEST_SUITE_P(Names, UnsafeNameTest, ::testing::ValuesIn(kUnsafeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The stored build date: the written form is read whatever the regional
// settings; a text that is no such date opens the owner without a build
// date and tells the user once.
struct BuildDateCase {
    const char* name;
    QByteArray stored;
    // An empty string marks text that must fail to parse.
    const char* date; // "" when the text is no date
};

// Only day.month.four-digit-year parses; "05.03.2007 " with trailing blanks and an extra line
// still gives 2007-03-05. Year-first order, a two-digit year, a day that does not exist
// (31.2.2008) and an empty file all fail.
const BuildDateCase kBuildDateCases[] = {
    {"writtenForm", "5.3.2007\r\n", "2007-03-05"},
    {"leadingZerosAndTrailingBlanks", "05.03.2007 \r\n\r\n", "2007-03-05"},
    {"yearFirst", "2007-03-05\r\n", ""},
    {"noSuchDay", "31.2.2008\r\n", ""},
    {"twoDigitYear", "5.3.07\r\n", ""},
    {"emptyFile", "", ""},
};

class BuildDateTest : public OpenOwnerTest, public ::testing::WithParamInterface<BuildDateCase> {};

TEST_P(BuildDateTest, SetsThePickerOrOpensWithoutADate) {
    const BuildDateCase& c = GetParam();
    const bool valid = *c.date != '\0';
    storeOwner(QStringLiteral("Owner"),
               {{"_Telefon.ext", "123"}, {"_Sestaveno.ext", c.stored}, {"_OS.ext", "Windows ME\r\n"}});
    const QMap<QString, QByteArray> files = snapshotTree(TestEnv::root());
    // A box appears only for an invalid date, so the Ok is queued only then.
    if (!valid)
        messages().answer(QMessageBox::Ok);

    openOwner(QStringLiteral("Owner"));

    TFormHlavni& w = main();
    EXPECT_TRUE(w.isVisible());
    // With no usable date, the picker keeps the value this fixture shows when nothing is read, and
    // the button that sets the build date is shown.
    EXPECT_EQ(text(controlState(w, QStringLiteral("DatePickerSestaveno"))), valid ? c.date : "2010-12-20");
    EXPECT_EQ(text(controlState(w, QStringLiteral("BtnNastaveniSestaveni"))), valid ? "hidden" : "shown");
    // The window's own flag agrees with whether the date parsed.
    EXPECT_FALSE(w.buildDateSet() != valid);
    // The fields on either side of the build date are loaded.
    EXPECT_EQ(text(control<MemoLine>(w, "MemoTelefon")->text()), "123");
    EXPECT_EQ(text(control<QComboBox>(w, "CBOS")->currentText()), "Windows ME");
    ASSERT_EQ(messages().shown().size(), valid ? 0 : 1);
    if (!valid) {
        const MessageRequest& box = messages().shown().at(0);
        EXPECT_EQ(text(box.title), "Neplatné datum sestavení");
        EXPECT_EQ(box.icon, QMessageBox::Warning);
        // The message ends with '\r' and the stored text trimmed; for the empty file it ends with
        // the '\r' alone.
        EXPECT_TRUE(box.text.endsWith(QLatin1Char('\r') + QString::fromUtf8(c.stored).trimmed()))
            << text(box.text);
    }
    // Opening never rewrites the stored files, whatever the date text.
    EXPECT_EQ(snapshotTree(TestEnv::root()), files);
}

INSTANTIATE_TEST_SUITE_P(Texts, BuildDateTest, ::testing::ValuesIn(kBuildDateCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OpenOwnerTest, WarrantyEndYesterdayTodayTomorrowGiveExpiredLastDayValid) {
    storeOwner(QStringLiteral("Old"),
               {{"_ZarukaCPU.ini", warrantyFile("CPU", "1.1.2009", "21.12.2010").toUtf8()},
                {"_ZarukaMonitor.ini", warrantyFile("Monitor", "1.1.2009", "1.1.2009").toUtf8()}});
    // The graphics card's tab is not shown (no name file): its status still follows its dates.
    storeOwner(
        QStringLiteral("Owner"),
        {{"_ZarukaCPU.ini", warrantyFile("CPU", "19.12.2008", "19.12.2010").toUtf8()},
         {"_ZarukaGrafickaKarta.ini", warrantyFile("GraphicCard", "20.12.2008", "20.12.2010").toUtf8()},
         {"_ZarukaSitovaKarta.ini", warrantyFile("NetworkCard", "21.12.2008", "21.12.2010").toUtf8()}});
    openOwner(QStringLiteral("Old"));
    // Old's CPU warranty ends later, so its status is Ano, while its monitor warranty has ended,
    // so it is Ne.
    EXPECT_EQ(text(controlState(main(), QStringLiteral("images"))), "ZarukaCPUAno,ZarukaMonitorNe");
    // The test goes back to the start panel before the next owner is opened.
    control<QPushButton>(main(), "BtnUvodniPanel")->click();

    openOwner(QStringLiteral("Owner"));
    // The three end dates are consecutive days and give Pozor, Ne and Ano. The list starts with
    // the graphics card though its file is stored second, so the order comes from the window, not
    // from the stored files.
    EXPECT_EQ(text(controlState(main(), QStringLiteral("images"))),
              "ZarukaGrafickakartaPozor,ZarukaCPUNe,ZarukaSitovaKartaAno");
}

// A slot whose dates file holds no valid dates (one emptied on a full disk,
// a hand edit) goes without a status; the owner opens with every other
// slot's status, and one warning names the files, as for the build date.
TEST_F(OpenOwnerTest, MalformedWarrantyDatesAreReportedOnceAndTheOpeningGoesOn) {
    // The CPU's end date names no real day and the monitor file is empty, while the motherboard
    // and harddisk files are valid.
    storeOwner(QStringLiteral("Owner"),
               {{"_Telefon.ext", "123"},
                {"_ZarukaZakladniDeska.ini", warrantyFile("Motherboard", "1.1.2009", "1.1.2011").toUtf8()},
                {"_ZarukaCPU.ini", warrantyFile("CPU", "1.1.2009", "31.2.2008").toUtf8()},
                {"_Zaruka1Harddisk.ini", warrantyFile("1Harddisk", "1.1.2009", "1.1.2009").toUtf8()},
                {"_ZarukaMonitor.ini", ""},
                {"_SettingsCPU.ini", "[WarrantyCPU]\r\nValue=3\r\n[WeekNumbersCPU]\r\nChecked=1\r\n"
                                     "[TodayCircleCPU]\r\nChecked=0\r\n[NoWarrantyCPU]\r\nChecked=0\r\n"}});
    // One Ok is queued for the single warning that covers both bad files.
    messages().answer(QMessageBox::Ok);

    openOwner(QStringLiteral("Owner"));

    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(text(messages().shown().at(0).title), "Neplatná data záruky");
    // The bad files are listed in slot order, each after a '\r'.
    EXPECT_EQ(text(messages().shown().at(0).text),
              text("Uložená data záruky nejsou platná data, majitel byl proto otevřen bez záruky těchto "
                   "součástí:\r" +
                   dataPath(QStringLiteral("Owner"), QStringLiteral("_ZarukaCPU.ini")) + "\r" +
                   dataPath(QStringLiteral("Owner"), QStringLiteral("_ZarukaMonitor.ini"))));
    EXPECT_EQ(messages().shown().at(0).icon, QMessageBox::Warning);
    EXPECT_TRUE(main().isVisible());
    EXPECT_TRUE(start().isHidden());
    EXPECT_EQ(text(control<MemoLine>(main(), "MemoTelefon")->text()), "123");
    // The CPU and the monitor have no status; the slots after them do.
    EXPECT_EQ(text(controlState(main(), QStringLiteral("images"))),
              "ZarukaZakladniDeskaAno,Zaruka1HarddiskNe");
    // The warranty window's upkeep of the settings files.
    EXPECT_EQ(readFileBytes(dataPath(QStringLiteral("Owner"), QStringLiteral("_SettingsCPU.ini"))),
              QByteArray("[WarrantyCPU]\r\nValue=3\r\n[NoWarrantyCPU]\r\nChecked=0\r\n"));
}

TEST_F(OpenOwnerTest, WithoutLanguageTextsTheSharedTextsAreEmpty) {
    // The windows are destroyed before the language file is removed and built again after, so the
    // new windows start without the language texts.
    m_windows.destroy();
    QFile::remove(TestEnv::programFolder() + QStringLiteral("/Czech.ini"));
    m_windows = LastingWindows::create();
    storeOwner(QStringLiteral("Stored"), {});
    openOwner(QStringLiteral("Stored"));
    ASSERT_EQ(dialogs().fileRequests().size(), 1);
    EXPECT_EQ(text(dialogs().fileRequests().at(0).title), "");
    EXPECT_EQ(text(dialogs().fileRequests().at(0).filter), "");
    // The caption is the empty shared prefix, a space and the owner's name.
    EXPECT_EQ(text(main().windowTitle()), " Stored");
}

// The bold detail buttons follow the files of the owner now opened.
TEST_F(OpenOwnerTest, DetailButtonsFollowTheOpenedOwner) {
    // Both has notes and serial numbers, while Notes has notes and motherboard details.
    storeOwner(QStringLiteral("Both"), {{"_Poznamky.ext", "n"}, {"_SeriovaCisla.ext", "s"}});
    storeOwner(QStringLiteral("Notes"), {{"_Poznamky.ext", "n"}, {"_ZakladniDeskaDetaily.ini", "[x]\r\n"}});
    openOwner(QStringLiteral("Both"));
    control<QPushButton>(main(), "BtnUvodniPanel")->click();
    openOwner(QStringLiteral("Notes"));
    // The serial numbers button is plain for Notes although it was bold for Both, so no state is
    // carried over from the owner opened before.
    const char* expected[][2] = {{"BtnPoznamky", "bold"},
                                 {"BtnUzivatelskeProfily", "plain"},
                                 {"BtnZakladniDeskaDetaily", "bold"},
                                 {"BtnSeriovaCisla", "plain"}};
    for (const auto& [button, state] : expected)
        EXPECT_EQ(text(controlState(main(), QLatin1String(button))), state) << button;
}

TEST_F(OpenOwnerTest, SettingsMenuItemShowsTheSettingsWindowModally) {
    openOwner(QStringLiteral("Stored"));
    // The settings file is read before the window opens, so the test can later show that Storno
    // leaves it unchanged.
    const QByteArray settings = readFileBytes(settingsPath());
    QString shown;
    // The callback records which window opened modally and presses its Storno, which closes it so
    // the trigger below can return.
    whenModalShown([&shown](QWidget* modal) {
        shown = QLatin1String(modal->metaObject()->className());
        if (auto* window = qobject_cast<TFormNastaveni*>(modal))
            control<QPushButton>(*window, "BtnStorno")->click();
    });
    control<QAction>(main(), "Nastaven1")->trigger();
    EXPECT_EQ(text(shown), "TFormNastaveni");
    // Freed when closed; Storno wrote nothing.
    EXPECT_TRUE(main().findChildren<TFormNastaveni*>().isEmpty());
    EXPECT_EQ(readFileBytes(settingsPath()), settings);
}

} // namespace
