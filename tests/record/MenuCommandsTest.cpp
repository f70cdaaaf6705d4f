// The main window's menu commands through the real window: the windows they
// open, the links and help they hand to the shell, printing and importing.
#include "MainWindowFixture.h"

#include "ReportPdf.h"
#include "app/TFormNastaveni.h"
#include "app/TFormOsobniUdaje.h"
#include "app/WindowWiring.h"
#include "common/AppExit.h"
#include "common/Clock.h"
#include "common/LanguageFile.h"
#include "common/Settings.h"
#include "core/record/OwnerRecord.h"
#include "core/report/ExportTexts.h"
#include "core/report/OwnerListValues.h"
#include "record/MainWindowTexts.h"
#include "record/import/HardwareListImporter.h"
#include "record/report/OwnerListPrint.h"
#include "record/report/OwnerListSources.h"
#include "support/Controls.h"
#include "support/import/ImportFixture.h"
#include "support/report/ReportGolden.h"
#include "widgets/Links.h"
#include "widgets/Memo.h"
#include "widgets/TextTableApply.h"
#include "widgets/WindowInstance.h"
#include "widgets/platform/Connectivity.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QMenu>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

class MenuCommandsTest : public MainWindowTest {
protected:
    QAction* item(const char* name) { return find<QAction>(name); }

    // Types a record into the add-mode window as the user would: boxes
    // first (DHCP and the workgroup choice empty the fields they disable),
    // then the texts and choices.
    void typeRecord(const OwnerListInput& record) {
        const auto stored = [&](const QString& suffix) { return record.existingFiles.contains(suffix); };
        control<QCheckBox>(w(), "CBDHCP")->setChecked(record.dhcpChecked);
        (stored(QStringLiteral("_Domena.ext")) ? control<QRadioButton>(w(), "RBDomena")
                                               : control<QRadioButton>(w(), "RBSkupina"))
            ->setChecked(true);
        control<QCheckBox>(w(), "CBDualCore")->setChecked(stored(QStringLiteral("_CPUDualCore.ini")));
        for (const TFormHlavni::SoftwareRow& row : w().softwareRows()) {
            const QString category = row.memo->objectName().mid(4); // after "Memo"
            row.box->setChecked(stored(QLatin1Char('_') + category + QStringLiteral(".ext")));
        }
        if (stored(QStringLiteral("_Sestaveno.ext"))) {
            control<QPushButton>(w(), "BtnNastaveniSestaveni")->click();
            control<QDateEdit>(w(), "DatePickerSestaveno")
                ->setDate(QDate::fromString(record.controls.value(QStringLiteral("Memo1")),
                                            QStringLiteral("d.M.yyyy")));
        }
        for (auto it = record.controls.cbegin(); it != record.controls.cend(); ++it) {
            QWidget* control = w().control(it.key());
            if (auto* line = qobject_cast<MemoLine*>(control)) {
                line->setText(it.value());
            } else if (auto* memo = qobject_cast<MemoText*>(control)) {
                memo->setText(it.value());
            } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
                const int index = combo->findText(it.value());
                ASSERT_GE(index, 0) << it.key().toStdString() << " has no item " << it.value().toStdString();
                combo->setCurrentIndex(index);
            } else {
                FAIL() << "no control " << it.key().toStdString();
            }
        }
    }

    // What the detail windows and the personal-data window store beside the
    // record, with the notes setting on.
    void storeDetails(const OwnerListInput& record) {
        const QString owner = record.controls.value(QStringLiteral("MemoMajitel"));
        const auto file = [](const std::optional<QString>& text) {
            return text->split(QLatin1Char('\n')).join(QStringLiteral("\r\n")).toUtf8();
        };
        writeFileBytes(OwnerRecord::dataPath(owner, QStringLiteral("_Poznamky.ext")).value(),
                       file(record.notes));
        writeFileBytes(OwnerRecord::dataPath(owner, QStringLiteral("_Profily.ext")).value(),
                       file(record.accounts));
        writeFileBytes(OwnerRecord::dataPath(owner, QStringLiteral("_HlavniAdmin.ext")).value(),
                       file(record.mainAdminPassword));
        writeFileBytes(TestEnv::dataFolder() + QStringLiteral("OsobniJmeno.ext"), file(record.adminName));
        writeFileBytes(TestEnv::dataFolder() + QStringLiteral("OsobniTelefon.ext"), file(record.adminPhone));
        writeFileBytes(TestEnv::dataFolder() + QStringLiteral("OsobniEmail.ext"), file(record.adminEmail));
        writeFileBytes(TestEnv::dataFolder() + QStringLiteral("OsobniWeb.ext"), file(record.adminWeb));
        EXPECT_TRUE(Settings::write(SettingsOption::IncludeNotes, record.includeNotes));
    }

    // The window shown again in a language: its show translates it.
    void showIn(Language language) {
        setCurrentLanguage(language);
        w().hide();
        w().show();
    }

    QString pdf(const QString& name) { return TestEnv::home() + QLatin1Char('/') + name + ".pdf"; }
};

// The settings window: one instance, owned by the main window, modal,
// held in its class's reference while shown, freed and cleared after.
TEST_F(MenuCommandsTest, SettingsItemOpensOneModalWindowAndFreesIt) {
    // Written by the start window's language step at every start.
    writeFileBytes(TestEnv::dataFolder() + QStringLiteral("Settings.ini"), "[Czech]\r\nChecked=1\r\n");
    newOwner();
    QPointer<TFormNastaveni> first;
    whenModalShown([&](QWidget* modal) {
        first = qobject_cast<TFormNastaveni*>(modal);
        ASSERT_TRUE(first);
        EXPECT_EQ(first->parentWidget(), &w());
        EXPECT_TRUE(first->isModal());
        EXPECT_EQ(WindowInstance<TFormNastaveni>::get(), first.data());
        EXPECT_EQ(w().findChildren<TFormNastaveni*>().size(), 1);
        control<QCheckBox>(*first, "CBUlozitPoznamky")->setChecked(true);
        control<QPushButton>(*first, "BtnOK")->click();
        if (first->isVisible()) // OK failed: do not hang
            first->reject();
    });
    control<QAction>(w(), "Nastaven1")->trigger();
    ASSERT_TRUE(Settings::read(SettingsOption::IncludeNotes)); // the window ran and stored
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(WindowInstance<TFormNastaveni>::get(), nullptr);
    EXPECT_TRUE(w().findChildren<TFormNastaveni*>().isEmpty());

    // A second opening is a new instance that loads what the first stored.
    bool loaded = false;
    whenModalShown([&](QWidget* modal) {
        auto* second = qobject_cast<TFormNastaveni*>(modal);
        ASSERT_TRUE(second);
        loaded = control<QCheckBox>(*second, "CBUlozitPoznamky")->isChecked();
        control<QPushButton>(*second, "BtnStorno")->click();
    });
    control<QAction>(w(), "Nastaven1")->trigger();
    EXPECT_TRUE(loaded);
    EXPECT_EQ(WindowInstance<TFormNastaveni>::get(), nullptr);
}

// The lasting personal-data window is shown beside the main window, never
// modal; choosing the item again leaves the one window, in front.
TEST_F(MenuCommandsTest, PersonalDataItemShowsTheLastingWindow) {
    newOwner();
    TFormOsobniUdaje personal;
    WindowWiring::connectPersonalData(w(), personal);
    for (int choice = 0; choice < 2; ++choice) {
        control<QAction>(w(), "Osobndaje1")->trigger();
        EXPECT_FALSE(personal.isHidden());
        EXPECT_FALSE(personal.isModal());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    EXPECT_EQ(QApplication::topLevelWidgets().count(&personal), 1);
    control<QPushButton>(personal, "BtnZavrit")->click(); // closing hides it; the next choice shows it again
    EXPECT_TRUE(personal.isHidden());
    control<QAction>(w(), "Osobndaje1")->trigger();
    EXPECT_FALSE(personal.isHidden());
}

struct LinkCase {
    const char* item;
    const char* host;
};

const LinkCase kLinks[] = {
    {"ExportdoPDF1", "www.cups-pdf.de"},
    {"OvladaeIntel1", "www.intel.com"},
    {"OvladaeVIA1", "www.viatech.com"},
    {"OvladaenVidia1", "www.nvidia.com"},
    {"OvladaeASPI1", "www.adaptec.com"},
    {"GrafickkartyATI1", "www.amd.com"},
    {"WindowsUpdate1", "windowsupdate.microsoft.com"},
};

TEST_F(MenuCommandsTest, LinkItemsHandTheirPageToTheShell) {
    setInternetConnectedOverride(true); // the links menu exists only when online at creation
    newOwner();
    ASSERT_TRUE(control<QMenu>(w(), "Dleitodkazy1")->menuAction()->isVisible());
    for (const LinkCase& link : kLinks) {
        shell().urls.clear();
        item(link.item)->trigger();
        ASSERT_EQ(shell().urls.size(), 1) << link.item;
        EXPECT_EQ(shell().urls[0], Links::menuLink(QString::fromLatin1(link.item))) << link.item;
        EXPECT_EQ(shell().urls[0].host(), QString::fromLatin1(link.host)) << link.item;
    }
    EXPECT_TRUE(shell().files.isEmpty());
}

struct LanguageCase {
    Language language;
    const char* help;
    const char* homePath;
};

const LanguageCase kLanguages[] = {
    {Language::Czech, "Help_CZ.chm", "/czech/"},
    {Language::Dutch, "Help_EN.chm", "/dutch/"},
    {Language::English, "Help_EN.chm", "/english/"},
    {Language::French, "Help_EN.chm", "/french/"},
};

TEST_F(MenuCommandsTest, HelpAndHomePageFollowTheCurrentLanguage) {
    setInternetConnectedOverride(true);
    newOwner();
    for (const LanguageCase& c : kLanguages) {
        setCurrentLanguage(c.language);
        writeFileBytes(TestEnv::programFolder() + "/" + c.help, "ITSF");
        shell().files.clear();
        shell().urls.clear();
        control<QAction>(w(), "Tematanpovdy1")->trigger();
        control<QAction>(w(), "Domovskstrnka1")->trigger();
        EXPECT_EQ(shell().files, QStringList{TestEnv::programFolder() + "/" + c.help}) << c.help;
        ASSERT_EQ(shell().urls.size(), 1);
        EXPECT_EQ(shell().urls[0].host(), QUrl(Links::productHost()).host());
        EXPECT_EQ(shell().urls[0].path(), QString::fromLatin1(c.homePath));
    }
}

// "Konec!" ends at once, without the close question, and only with an
// opened owner.
TEST_F(MenuCommandsTest, EndItemEndsTheProgramWithoutAQuestion) {
    newOwner();
    control<MemoLine>(w(), "MemoMajitel")->setText(QStringLiteral("Jan"));
    control<QAction>(w(), "Konec3")->trigger(); // disabled while adding
    EXPECT_FALSE(AppExit::terminated());

    control<QPushButton>(w(), "BtnUlozit")->click(); // stored and shown as an opened owner
    ASSERT_TRUE(control<QAction>(w(), "Konec3")->isEnabled());
    control<QAction>(w(), "Konec3")->trigger();
    EXPECT_TRUE(AppExit::terminated());
    EXPECT_TRUE(messages().shown().isEmpty());
    // Let the ending run its course: exec() clears the quit flag that would
    // otherwise end every later modal loop at once.
    QCoreApplication::sendPostedEvents();
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    AppExit::reset();
}

// A golden record typed into the window and stored prints exactly as the
// report of that record, in both layouts and in the language of the
// latest show.
TEST_F(MenuCommandsTest, PrintsTheShownOwnerFromTheWindow) {
    Clock::setFixed(QDateTime(QDate(2024, 2, 29), QTime(10, 0)));
    OwnerListInput golden = ReportGolden::fullRecord();
    // Too long for the Czech layout's narrow value box, where it is set
    // smaller and wrapped; printed whole in either layout.
    const QString longName =
        QStringLiteral("Realtek RTL8168C(P)/8111C(P) Family PCI-E Gigabit Ethernet NIC (NDIS 6.20)");
    golden.controls.insert(QStringLiteral("MemoSitovaKarta"), longName);
    newOwner();
    typeRecord(golden);
    control<QPushButton>(w(), "BtnUlozit")->click(); // writes the field files; the owner is shown as opened
    ASSERT_TRUE(control<QAction>(w(), "TiskSeznamu")->isEnabled());
    storeDetails(golden);

    const OwnerListInput gathered = OwnerListSources::gather(w().shownRecord()).value();
    // Controls the record leaves alone keep their add-mode state; the files
    // decide that they print "N/A".
    for (auto it = golden.controls.cbegin(); it != golden.controls.cend(); ++it)
        EXPECT_EQ(gathered.controls.value(it.key()), it.value()) << it.key().toStdString();
    EXPECT_EQ(gathered.existingFiles, golden.existingFiles);
    EXPECT_EQ(gathered.dhcpChecked, golden.dhcpChecked);

    for (const Language language : {Language::Czech, Language::English}) {
        SCOPED_TRACE(languageName(language).toStdString());
        showIn(language);
        const QString printed = pdf(QStringLiteral("menu") + languageName(language));
        dialogs().answerPrint(printed);
        control<QAction>(w(), "TiskSeznamu")->trigger();
        EXPECT_EQ(ReportPdf::pageCount(printed), 2);
        EXPECT_EQ(ReportPdf::title(printed), QStringLiteral("Jan Novák"));

        const auto texts = applyTextTable(nullptr, ExportTexts::table(), LanguageFile(language));
        const PreparedReport report = OwnerListPrint::prepare(golden, texts, language);
        QPrinter printer(QPrinter::HighResolution);
        report.setUpPrinter(printer);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf(QStringLiteral("golden") + languageName(language)));
        ASSERT_TRUE(report.print(printer));
        EXPECT_EQ(ReportPdf::layoutText(printed), ReportPdf::layoutText(printer.outputFileName()));
        const QString text = ReportPdf::layoutText(printed);
        EXPECT_TRUE(text.contains(language == Language::Czech ? QStringLiteral("Majitel PC:")
                                                              : QStringLiteral("PC owner:")));
        for (const QString& word : longName.split(QLatin1Char(' ')))
            EXPECT_TRUE(text.contains(word)) << word.toStdString();
    }
    Clock::setFixed(QDateTime());
}

struct ImportLanguageCase {
    Language language;
    const char* dialogTitle;
    const char* doneTitle;
};

// The golden hardware list through the menu item fills every control; the
// dialog is the window's own OpenDialog2 with the texts of the latest show.
TEST_F(MenuCommandsTest, ImportFillsEveryControlFromTheGoldenFile) {
    const ImportLanguageCase cases[] = {
        {Language::Czech, "Importovat detekovaná data", "Import byl dokončen"},
        {Language::English, "Import detected data", "Import finished"},
    };
    const QString golden = TestEnv::fixture(QStringLiteral("hwlist/HWList_Jan Novak.det"));
    for (const ImportLanguageCase& c : cases) {
        SCOPED_TRACE(languageName(c.language).toStdString());
        setCurrentLanguage(c.language);
        createWindow();
        newOwner();
        messages().clearShown();
        const qsizetype before = dialogs().fileRequests().size();
        dialogs().answerFile(golden);
        messages().answer(QMessageBox::Ok);
        control<QAction>(w(), "Importovatdetekovandata1")->trigger();

        ASSERT_EQ(dialogs().fileRequests().size(), before + 1);
        const FileDialogRequest& request = dialogs().fileRequests().constLast();
        EXPECT_EQ(request.title, QString::fromUtf8(c.dialogTitle));
        EXPECT_TRUE(request.filter.endsWith(QStringLiteral("(*.det)")));
        EXPECT_TRUE(bool(request.configure)); // the window's dialog options
        ASSERT_EQ(messages().shown().size(), 1);
        EXPECT_EQ(messages().shown()[0].title, QString::fromUtf8(c.doneTitle));

        for (const ImportFixture::GoldenRow& row : ImportFixture::golden())
            EXPECT_EQ(shown(QString::fromLatin1(row.control)), QString::fromUtf8(row.text))
                << row.section << " -> " << row.control;
        EXPECT_EQ(control<QDateEdit>(w(), "DatePickerSestaveno")->date(), QDate(2007, 3, 15));
        EXPECT_TRUE(w().buildDateSet());
        EXPECT_TRUE(control<QCheckBox>(w(), "CBDualCore")->isChecked());
        EXPECT_TRUE(control<QRadioButton>(w(), "RBSkupina")->isChecked());
        EXPECT_FALSE(control<MemoLine>(w(), "MemoDomena")->isEnabled());
        EXPECT_TRUE(control<QCheckBox>(w(), "CBDHCP")->isChecked());
        EXPECT_FALSE(control<MemoLine>(w(), "MemoIPAdresa")->isEnabled());
        EXPECT_FALSE(control<MemoLine>(w(), "MemoMaska")->isEnabled());

        // The next run offers the file chosen last.
        dialogs().answerFile(QString());
        control<QAction>(w(), "Importovatdetekovandata1")->trigger();
        ASSERT_EQ(dialogs().fileRequests().size(), before + 2);
        EXPECT_EQ(dialogs().fileRequests().constLast().selectedFile, golden);
    }
}

// The import command reads its message texts from the main window's
// Dialogs texts, so each must be there with the same default.
TEST(MenuTexts, MainWindowHoldsEveryImportText) {
    for (const TextEntry& entry : HardwareListImporter::texts()) {
        bool held = false;
        for (const TextEntry& own : MainWindowTexts::table())
            if (QLatin1String(own.section) == QLatin1String(entry.section) &&
                QLatin1String(own.key) == QLatin1String(entry.key)) {
                held = own.property == TextProperty::Held &&
                       QString::fromUtf8(own.czech) == QString::fromUtf8(entry.czech);
            }
        EXPECT_TRUE(held) << entry.key;
    }
}

} // namespace
