/*
 * Exercises the start window built by createStart(). It covers how the window picks a language:
 * from the locale on a first run, and from Settings.ini afterwards. It also covers how choosing a
 * language rewrites that file and retranslates texts, the password prompt that show() raises, and
 * which ways of closing end the program. Each case presets files, builds the window, then checks
 * file bytes, checked menu items, currentLanguage() and visible texts. Modal prompts are answered
 * by whenModalShown callbacks registered before show(), or forbidden inside a NoModalWindow scope.
 */
#include "AppTest.h"
#include "support/Controls.h"

#include "app/AppPictures.h"
#include "app/GlyphButton.h"
#include "app/TFormHeslo.h"
#include "app/TFormStart.h"
#include "common/AppExit.h"
#include "common/IniFile.h"
#include "core/start/LanguageSelection.h"
#include "core/start/StartPassword.h"
#include "widgets/HintFilter.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <memory>

namespace {

// Every language section is present but none is checked. The window then keeps its design state
// and leaves the file as it is.
const QByteArray kAllZero =
    "[Czech]\r\nChecked=0\r\n[Dutch]\r\nChecked=0\r\n[English]\r\nChecked=0\r\n[French]\r\nChecked=0\r\n";

// Builds one section per language in allLanguages order, with only chosen set to 1. Whole files
// are compared against it, so the window must write newly created sections in that same order.
QByteArray languageSettings(Language chosen) {
    QByteArray bytes;
    for (Language language : allLanguages)
        bytes += "[" + languageName(language).toLatin1() +
                 "]\r\nChecked=" + (language == chosen ? "1" : "0") + "\r\n";
    return bytes;
}

QString yesButtonText() {
    // Qt's own translation of the standard Yes button, which shows whether Qt's texts switched
    // along with the program's language.
    return QCoreApplication::translate("QPlatformTheme", "&Yes");
}

class StartWindowTest : public AppTest {
protected:
    TFormStart& createStart() {
        m_start = std::make_unique<TFormStart>();
        return *m_start;
    }
    void TearDown() override {
        m_start.reset();
        AppTest::TearDown();
    }
    void setLanguageFileText(Language language, const QString& section, const QString& key,
                             const QString& value) {
        // A refused write fails the case without stopping it.
        EXPECT_TRUE(IniFile::writeString(
            TestEnv::programFolder() + QLatin1Char('/') + languageFileName(language), section, key, value));
    }

    std::unique_ptr<TFormStart> m_start;
};

struct FirstRunCase {
    const char* name;
    QLocale locale;
    Language language;
    const char* heading;
};

// English in India, German and the C locale all fall back to Czech, while Dutch in Belgium and
// French in Switzerland keep their languages; the country matters as well as the language.
const FirstRunCase kFirstRunCases[] = {
    {"czech", QLocale(QLocale::Czech, QLocale::Czechia), Language::Czech, "Co chcete udělat?"},
    {"englishUnitedKingdom", QLocale(QLocale::English, QLocale::UnitedKingdom), Language::English,
     "What do you want to do?"},
    {"englishUnitedStates", QLocale(QLocale::English, QLocale::UnitedStates), Language::English,
     "What do you want to do?"},
    {"englishIndiaNotListed", QLocale(QLocale::English, QLocale::India), Language::Czech,
     "Co chcete udělat?"},
    {"dutchBelgium", QLocale(QLocale::Dutch, QLocale::Belgium), Language::Dutch, "Wat wilt u doen?"},
    {"frenchSwitzerland", QLocale(QLocale::French, QLocale::Switzerland), Language::French,
     "Que voulez-vous faire ?"},
    {"german", QLocale(QLocale::German, QLocale::Germany), Language::Czech, "Co chcete udělat?"},
    {"cLocale", QLocale::c(), Language::Czech, "Co chcete udělat?"},
};

class FirstRunTest : public StartWindowTest, public ::testing::WithParamInterface<FirstRunCase> {};

TEST_P(FirstRunTest, ChoosesTheLocaleLanguageAndAsksNothing) {
    const FirstRunCase& c = GetParam();
    // Removing both folders makes this a first run. Construction alone, before show(), must create
    // the data folder and write the locale's language into a new Settings.ini.
    QDir(TestEnv::dataFolder()).removeRecursively();
    QDir(TestEnv::documentsFolder()).removeRecursively();
    LanguageSelection::setUserLocaleOverride(c.locale);

    TFormStart& start = createStart();
    EXPECT_TRUE(QFileInfo(TestEnv::dataFolder()).isDir());
    EXPECT_EQ(readFileBytes(settingsPath()), languageSettings(c.language));
    for (Language language : allLanguages)
        EXPECT_EQ(start.languageItem(language)->isChecked(), language == c.language);
    EXPECT_EQ(currentLanguage(), c.language);
    EXPECT_EQ(control<QLabel>(start, "StaticText1")->text(), QString::fromUtf8(c.heading));
    EXPECT_FALSE(start.addingOwnerCaption().isEmpty());
    EXPECT_FALSE(start.selectOwnerTitle().isEmpty());
    EXPECT_TRUE(start.ownerFileMask().endsWith(QLatin1String("|*.maj")));

    // With no password file, show() must open no modal window at all.
    NoModalWindow noModal;
    start.show();
    EXPECT_FALSE(AppExit::terminated());
    EXPECT_TRUE(start.isVisible());
    EXPECT_TRUE(Hints::enabled());
    EXPECT_FALSE(QFile::exists(StartPassword::path()));
}

INSTANTIATE_TEST_SUITE_P(Locales, FirstRunTest, ::testing::ValuesIn(kFirstRunCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct StoredCase {
    const char* name;
    QByteArray before;
    Language language;
    QByteArray after;
};

// firstOfTwoWins: Dutch and French are both checked and Dutch is kept, the other cleared.
// czechByDefault: a file holding only English=1 ends on Czech, with the missing sections appended
// after the existing one. otherOptionsKept: ShowHint stays where it is and Dutch and English are
// appended.
const StoredCase kStoredCases[] = {
    {"english", languageSettings(Language::English), Language::English, languageSettings(Language::English)},
    {"firstOfTwoWins",
     "[Czech]\r\nChecked=0\r\n[Dutch]\r\nChecked=1\r\n[English]\r\nChecked=0\r\n[French]\r\nChecked=1\r\n",
     Language::Dutch, languageSettings(Language::Dutch)},
    {"czechByDefault", "[English]\r\nChecked=1\r\n", Language::Czech,
     "[English]\r\nChecked=0\r\n[Czech]\r\nChecked=1\r\n[Dutch]\r\nChecked=0\r\n[French]\r\nChecked=0\r\n"},
    {"otherOptionsKept", "[ShowHint]\r\nChecked=0\r\n[French]\r\nChecked=1\r\n[Czech]\r\nChecked=0\r\n",
     Language::French,
     "[ShowHint]\r\nChecked=0\r\n[French]\r\nChecked=1\r\n[Czech]\r\nChecked=0\r\n[Dutch]\r\nChecked=0\r\n"
     "[English]\r\nChecked=0\r\n"},
};

class StoredLanguageTest : public StartWindowTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredLanguageTest, StartsInTheStoredLanguage) {
    const StoredCase& c = GetParam();
    // The locale must not matter once Settings.ini exists.
    LanguageSelection::setUserLocaleOverride(QLocale(QLocale::English, QLocale::UnitedKingdom));
    writeFileBytes(settingsPath(), c.before);
    TFormStart& start = createStart();
    // Construction already rewrites the file to its final form, with exactly one checked language,
    // before any show().
    EXPECT_EQ(readFileBytes(settingsPath()), c.after);
    for (Language language : allLanguages)
        EXPECT_EQ(start.languageItem(language)->isChecked(), language == c.language)
            << languageName(language);
    EXPECT_EQ(currentLanguage(), c.language);
    // The "?" default only surfaces if the chosen language file lacks MenuLanguage, so a match
    // proves the title came from that file.
    EXPECT_EQ(control<QMenu>(start, "Jazyk1")->title(),
              LanguageFile(c.language).text("FormStart", "MenuLanguage", "?"));
}

INSTANTIATE_TEST_SUITE_P(Files, StoredLanguageTest, ::testing::ValuesIn(kStoredCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With every language unchecked, nothing is written and Czech is assumed. Only the menu title is
// read from the Czech file; the heading keeps its design text even though TextToDo is set, and the
// owner captions, title and mask stay empty.
TEST_F(StartWindowTest, NoStoredLanguageKeepsTheDesignState) {
    writeFileBytes(settingsPath(), kAllZero);
    setLanguageFileText(Language::Czech, "FormStart", "MenuLanguage", "Jazyk ze souboru");
    setLanguageFileText(Language::Czech, "FormStart", "TextToDo", "Nadpis ze souboru");
    TFormStart& start = createStart();
    EXPECT_EQ(readFileBytes(settingsPath()), kAllZero);
    EXPECT_TRUE(start.languageItem(Language::Czech)->isChecked());
    EXPECT_EQ(currentLanguage(), Language::Czech);
    // The menu caption comes from the file, everything else is the design.
    EXPECT_EQ(control<QMenu>(start, "Jazyk1")->title(), "Jazyk ze souboru");
    EXPECT_EQ(control<QLabel>(start, "StaticText1")->text(), "Co chcete udělat?");
    EXPECT_EQ(control<GlyphButton>(start, "BtnImport")->toolTip(),
              "Klikněte na toto tlačítko, pokud chcete importovat seznam");
    EXPECT_TRUE(start.openedOwnerCaption().isEmpty());
    EXPECT_TRUE(start.addingOwnerCaption().isEmpty());
    EXPECT_TRUE(start.selectOwnerTitle().isEmpty());
    EXPECT_TRUE(start.ownerFileMask().isEmpty());
}

TEST_F(StartWindowTest, ChoosingALanguageStoresItAndTranslatesAtOnce) {
    TFormStart& start = createStart();
    // One row per menu choice, with the texts and formats expected once it is applied.
    struct Step {
        QAction* item;
        Language language;
        const char* heading;
        const char* hint;
        const char* mask;
        const char* yes;
        const char* count; // 27028 as counts are shown
        const char* size;  // 1536 bytes as sizes are shown
    };
    // The steps run in order on one window, so each also proves that the previous language's texts
    // were replaced.
    const Step steps[] = {
        {start.languageItem(Language::English), Language::English, "What do you want to do?",
         "Click this button to import a backup file", "Owner file (*.maj)|*.maj", "&Yes", "27,028",
         "1.50 KiB"},
        {start.languageItem(Language::French), Language::French, "Que voulez-vous faire ?",
         "Cliquez sur ce bouton pour importer un fichier de sauvegarde",
         "Fichier de propriétaire (*.maj)|*.maj", "&Oui", "27\u202f028", "1,50 Kio"},
        {start.languageItem(Language::Dutch), Language::Dutch, "Wat wilt u doen?",
         "Klik op deze knop om een back-upbestand te importeren", "Eigenaarsbestand (*.maj)|*.maj", "&Ja",
         "27.028", "1,50 KiB"},
        {start.languageItem(Language::Czech), Language::Czech, "Co chcete udělat?",
         "Klikněte na toto tlačítko, pokud chcete importovat soubor se zálohou",
         "Soubor majitele (*.maj)|*.maj", "&Ano", "27\u00a0028", "1,50 KiB"},
    };
    for (const Step& step : steps) {
        // Triggering an item writes Settings.ini with just that language checked, before any text
        // is compared.
        step.item->trigger();
        EXPECT_EQ(readFileBytes(settingsPath()), languageSettings(step.language));
        EXPECT_EQ(currentLanguage(), step.language);
        EXPECT_EQ(control<QLabel>(start, "StaticText1")->text(), QString::fromUtf8(step.heading));
        EXPECT_EQ(control<GlyphButton>(start, "BtnImport")->toolTip(), QString::fromUtf8(step.hint));
        EXPECT_EQ(start.ownerFileMask(), QString::fromUtf8(step.mask));
        EXPECT_EQ(control<QMenu>(start, "Jazyk1")->title(),
                  LanguageFile(step.language).text("FormStart", "MenuLanguage", "?"));
        // Qt's own texts follow: standard buttons read "Ano" in Czech.
        EXPECT_EQ(yesButtonText(), QString::fromUtf8(step.yes));
        // The item captions are never translated.
        EXPECT_EQ(start.languageItem(Language::English)->text(), "English");
        // Numbers, sizes and dates, the program's and Qt's own, follow the
        // language, whatever the system's locale; windows made before too.
        EXPECT_EQ(QLocale().language(), localeLanguage(step.language));
        // 27028 with each language's group separator: a comma in English, a narrow no-break space
        // in French, a dot in Dutch, and a no-break space in Czech.
        EXPECT_EQ(QLocale().toString(27028), QString::fromUtf8(step.count));
        EXPECT_EQ(QLocale().formattedDataSize(1536), QString::fromUtf8(step.size));
        // The window built before the switch follows the new locale too, not only windows made
        // afterwards.
        EXPECT_EQ(start.locale().language(), localeLanguage(step.language));
    }
}

TEST_F(StartWindowTest, LanguageWithoutItsFileKeepsTheTexts) {
    // Without French.ini, the choice is still stored and made current. The English texts from the
    // previous step stay, owner file mask included.
    QFile::remove(TestEnv::programFolder() + QStringLiteral("/French.ini"));
    TFormStart& start = createStart();
    start.languageItem(Language::English)->trigger();
    const QString mask = start.ownerFileMask();
    start.languageItem(Language::French)->trigger();
    EXPECT_TRUE(start.languageItem(Language::French)->isChecked());
    EXPECT_EQ(readFileBytes(settingsPath()), languageSettings(Language::French));
    EXPECT_EQ(currentLanguage(), Language::French);
    EXPECT_EQ(control<QLabel>(start, "StaticText1")->text(), "What do you want to do?");
    EXPECT_EQ(start.ownerFileMask(), mask);
    // Other windows read the missing file and get their Czech defaults.
    EXPECT_EQ(LanguageFile::current().text("FormHeslo", "Caption", "Zadejte heslo"), "Zadejte heslo");
}

TEST_F(StartWindowTest, SettingsThatCannotBeWrittenStopTheChoice) {
    // A directory at the settings path makes every write fail. Construction shows one critical
    // message. A later choice shows a second one, yet still checks the item and switches the
    // current language, while the heading stays Czech.
    QDir().mkpath(settingsPath());
    messages().answer(QMessageBox::Ok);
    TFormStart& start = createStart();
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown().at(0).icon, QMessageBox::Critical);
    messages().answer(QMessageBox::Ok);
    start.languageItem(Language::English)->trigger();
    ASSERT_EQ(messages().shown().size(), 2);
    EXPECT_TRUE(start.languageItem(Language::English)->isChecked());
    EXPECT_EQ(currentLanguage(), Language::English);
    EXPECT_EQ(control<QLabel>(start, "StaticText1")->text(), "Co chcete udělat?");
}

TEST_F(StartWindowTest, OpeningTheMenuFollowsTheFileButNotTheTexts) {
    TFormStart& start = createStart();
    // Another instance changed the file.
    writeFileBytes(settingsPath(), languageSettings(Language::English));
    // Emitting aboutToShow runs the menu's refresh without opening it. The refresh re-reads the
    // marks from the file, but changes neither the texts nor the file.
    emit control<QMenu>(start, "Jazyk1")->aboutToShow();
    EXPECT_TRUE(start.languageItem(Language::English)->isChecked());
    EXPECT_FALSE(start.languageItem(Language::Czech)->isChecked());
    EXPECT_EQ(control<QLabel>(start, "StaticText1")->text(), "Co chcete udělat?");
    EXPECT_EQ(readFileBytes(settingsPath()), languageSettings(Language::English));
    // Clearing a mark clears only that item: all zero leaves none checked.
    writeFileBytes(settingsPath(), kAllZero);
    emit control<QMenu>(start, "Jazyk1")->aboutToShow();
    for (Language language : allLanguages)
        EXPECT_FALSE(start.languageItem(language)->isChecked());
    // The refresh only moves the marks, so the current language remains the Czech chosen at
    // construction.
    EXPECT_EQ(currentLanguage(), Language::Czech);
    // Several set: the last one read wins.
    writeFileBytes(settingsPath(), "[Dutch]\r\nChecked=1\r\n[French]\r\nChecked=1\r\n");
    emit control<QMenu>(start, "Jazyk1")->aboutToShow();
    EXPECT_FALSE(start.languageItem(Language::Czech)->isChecked());
    EXPECT_FALSE(start.languageItem(Language::Dutch)->isChecked());
    EXPECT_TRUE(start.languageItem(Language::French)->isChecked());
}

TEST_F(StartWindowTest, HintSettingIsAppliedAtEveryShowing) {
    TFormStart& start = createStart();
    // Hints follow ShowHint only at show() and showOnReturn(). Rewriting the file in between
    // changes nothing until the next showing.
    EXPECT_TRUE(IniFile::writeString(settingsPath(), "ShowHint", "Checked", "0"));
    start.show();
    EXPECT_FALSE(Hints::enabled());
    // Back from the main window.
    start.hide();
    EXPECT_TRUE(IniFile::writeString(settingsPath(), "ShowHint", "Checked", "1"));
    EXPECT_FALSE(Hints::enabled());
    start.showOnReturn();
    EXPECT_TRUE(Hints::enabled());
}

QByteArray quickHash(const QString& password) {
    // Stores "heslo" in StartPassword's own hashed form, so the prompt can check typed text
    // against it.
    return StartPassword::hashedForm(password, QByteArrayLiteral("fixed-test-salt!"), 1000);
}

TEST_F(StartWindowTest, RightPasswordOpensTheStartWindow) {
    writeFileBytes(StartPassword::path(), quickHash("heslo"));
    TFormStart& start = createStart();
    bool prompted = false;
    // Registered before show(), which opens the prompt modally; the callback answers the prompt
    // from inside it.
    whenModalShown([&](QWidget* modal) {
        auto* prompt = qobject_cast<TFormHeslo*>(modal);
        ASSERT_NE(prompt, nullptr);
        prompted = true;
        EXPECT_EQ(prompt->windowTitle(), "Zadejte heslo");
        EXPECT_EQ(control<QLineEdit>(*prompt, "MaskEdit1")->echoMode(), QLineEdit::Password);
        // Ticking CBZobrazitHeslo switches the field from Password echo to Normal.
        control<QCheckBox>(*prompt, "CBZobrazitHeslo")->click();
        EXPECT_EQ(control<QLineEdit>(*prompt, "MaskEdit1")->echoMode(), QLineEdit::Normal);
        typeText(control<QLineEdit>(*prompt, "MaskEdit1"), "heslo");
        pressKey(control<QLineEdit>(*prompt, "MaskEdit1"), Qt::Key_Return);
    });
    start.show();
    EXPECT_TRUE(prompted);
    EXPECT_FALSE(AppExit::terminated());
    EXPECT_TRUE(start.isVisible());
}

TEST_F(StartWindowTest, WrongPasswordIsClearedAndAskedAgain) {
    writeFileBytes(StartPassword::path(), quickHash("heslo"));
    TFormStart& start = createStart();
    whenModalShown([&](QWidget* modal) {
        auto* prompt = qobject_cast<TFormHeslo*>(modal);
        ASSERT_NE(prompt, nullptr);
        // A change of case, a missing character and an extra character each fail. Every wrong OK
        // keeps the prompt open and empties the field.
        for (const char* wrong : {"Heslo", "hesl", "heslo1"}) {
            control<QLineEdit>(*prompt, "MaskEdit1")->setText(QString::fromLatin1(wrong));
            control<QPushButton>(*prompt, "BtnOK")->click();
            EXPECT_TRUE(prompt->isVisible());
            EXPECT_TRUE(control<QLineEdit>(*prompt, "MaskEdit1")->text().isEmpty());
        }
        control<QLineEdit>(*prompt, "MaskEdit1")->setText("heslo");
        control<QPushButton>(*prompt, "BtnOK")->click();
    });
    start.show();
    EXPECT_FALSE(AppExit::terminated());
}

// Every way of closing the prompt but a matching OK ends the program, and the
// rest of the start-up does not run.
const std::pair<const char*, std::function<void(TFormHeslo*)>> kRefusals[] = {
    {"exitButton", [](TFormHeslo* prompt) { control<QPushButton>(*prompt, "BtnKonec")->click(); }},
    {"escape",
     [](TFormHeslo* prompt) { pressKey(control<QLineEdit>(*prompt, "MaskEdit1"), Qt::Key_Escape); }},
    {"closed", [](TFormHeslo* prompt) { prompt->close(); }},
    {"okWithFileGone",
     [](TFormHeslo* prompt) {
         // With the file removed while the prompt is open, even the right password is not
         // accepted. The prompt stays open and only BtnKonec closes it.
         QFile::remove(StartPassword::path());
         control<QLineEdit>(*prompt, "MaskEdit1")->setText("heslo");
         control<QPushButton>(*prompt, "BtnOK")->click();
         EXPECT_TRUE(prompt->isVisible());
         control<QPushButton>(*prompt, "BtnKonec")->click();
     }},
};

TEST_F(StartWindowTest, RefusedPromptEndsTheProgram) {
    // Each refusal gets a fresh window and a fresh password file. ShowHint=0 is stored so that
    // Hints::enabled() staying true proves the hint step after the prompt never ran.
    for (const auto& [name, refuse] : kRefusals) {
        SCOPED_TRACE(name);
        writeFileBytes(StartPassword::path(), quickHash("heslo"));
        EXPECT_TRUE(IniFile::writeString(settingsPath(), "ShowHint", "Checked", "0"));
        TFormStart& start = createStart();
        // The init-capture copies the std::function out of the structured binding for the
        // callback.
        whenModalShown([refuse = refuse](QWidget* modal) {
            auto* prompt = qobject_cast<TFormHeslo*>(modal);
            ASSERT_NE(prompt, nullptr);
            refuse(prompt);
        });
        start.show();
        EXPECT_TRUE(AppExit::terminated());
        // Refusing the prompt ends the program with exit code 0.
        EXPECT_EQ(AppExit::exitCode(), 0);
        // The hint step never ran.
        EXPECT_TRUE(Hints::enabled());
        // The window is destroyed and the program end settled before the next refusal builds its
        // own.
        m_start.reset();
        settleProgramEnd();
    }
}

TEST_F(StartWindowTest, ReturningFromTheMainWindowAsksNothing) {
    writeFileBytes(StartPassword::path(), quickHash("heslo"));
    EXPECT_TRUE(IniFile::writeString(settingsPath(), "CheckUpdates", "Checked", "1"));
    TFormStart& start = createStart();
    {
        // Inside this scope, showOnReturn() must neither prompt nor end the program, even though a
        // password file exists.
        NoModalWindow noModal;
        start.showOnReturn();
        EXPECT_FALSE(AppExit::terminated());
        EXPECT_TRUE(start.isVisible());
    }
    // A plain show is the program's start again.
    start.hide();
    EXPECT_TRUE(IniFile::writeString(settingsPath(), "CheckUpdates", "Checked", "0"));
    bool prompted = false;
    whenModalShown([&prompted](QWidget* modal) {
        auto* prompt = qobject_cast<TFormHeslo*>(modal);
        ASSERT_NE(prompt, nullptr);
        prompted = true;
        control<QLineEdit>(*prompt, "MaskEdit1")->setText("heslo");
        control<QPushButton>(*prompt, "BtnOK")->click();
    });
    // After a hide, a plain show() runs the start-up again, so the prompt appears once more.
    start.show();
    EXPECT_TRUE(prompted);
    EXPECT_FALSE(AppExit::terminated());
}

TEST_F(StartWindowTest, EnterAndEscapePressTheirButtons) {
    TFormStart& start = createStart();
    start.show();
    QList<QString> clicked;
    for (QPushButton* button :
         {static_cast<QPushButton*>(control<GlyphButton>(start, "BtnVybratMajitele")),
          static_cast<QPushButton*>(control<GlyphButton>(start, "BtnPridatNovehoMajitele")),
          static_cast<QPushButton*>(control<GlyphButton>(start, "BtnImport"))})
        QObject::connect(button, &QPushButton::clicked,
                         [&clicked, button] { clicked << button->objectName(); });
    // Return presses BtnVybratMajitele and Escape presses BtnPridatNovehoMajitele. Return on the
    // focused BtnImport clicks it. With BtnVybratMajitele disabled, the final Enter clicks
    // nothing, so the list holds exactly three names.
    pressKey(&start, Qt::Key_Return);
    pressKey(&start, Qt::Key_Escape);
    // A focused button takes Enter itself (nothing is wired to the start
    // window here, so no command runs).
    pressKey(control<GlyphButton>(start, "BtnImport"), Qt::Key_Return);
    control<GlyphButton>(start, "BtnVybratMajitele")->setEnabled(false);
    pressKey(&start, Qt::Key_Enter);
    EXPECT_EQ(clicked, (QList<QString>{"BtnVybratMajitele", "BtnPridatNovehoMajitele", "BtnImport"}));
}

TEST_F(StartWindowTest, LayoutAndTabOrder) {
    TFormStart& start = createStart();
    start.show();
    EXPECT_EQ(start.windowTitle(), "Tessaro");
    EXPECT_EQ(start.centralWidget()->size(), QSize(433, 260));
    const QList<GlyphButton*> order{control<GlyphButton>(start, "BtnVybratMajitele"),
                                    control<GlyphButton>(start, "BtnPridatNovehoMajitele"),
                                    control<GlyphButton>(start, "BtnImport"),
                                    control<GlyphButton>(start, "BtnKonec")};
    // The loop stops before BtnKonec, whose size is not fixed here, but its last pass still checks
    // that BtnImport hands focus to BtnKonec.
    for (int i = 0; i + 1 < order.size(); ++i) {
        EXPECT_EQ(order.at(i)->size(), QSize(190, 80));
        EXPECT_EQ(order.at(i)->nextInFocusChain(), order.at(i + 1));
    }
    EXPECT_LT(control<GlyphButton>(start, "BtnVybratMajitele")->y(),
              control<GlyphButton>(start, "BtnImport")->y());
    EXPECT_LT(control<GlyphButton>(start, "BtnVybratMajitele")->x(),
              control<GlyphButton>(start, "BtnPridatNovehoMajitele")->x());
    // One item per language the program has, named after it.
    ASSERT_EQ(control<QMenu>(start, "Jazyk1")->actions().size(), qsizetype(allLanguages.size()));
    for (Language language : allLanguages) {
        // Each item is found by its object name, the language name followed by '1', and must be
        // the same action that languageItem() returns.
        QAction* item = control<QAction>(*control<QMenu>(start, "Jazyk1"),
                                         qPrintable(languageName(language) + QLatin1Char('1')));
        EXPECT_EQ(item, start.languageItem(language));
        EXPECT_FALSE(item->icon().isNull());
        EXPECT_TRUE(item->isCheckable());
    }
}

// Each language of the table has a flag of its own for its menu item.
TEST(LanguageFlags, EveryLanguageHasItsOwnFlag) {
    // Each flag rendered at 16 by 11 must differ pixel for pixel from every earlier one, so no two
    // languages share an image.
    QList<QImage> drawn;
    for (Language language : allLanguages) {
        SCOPED_TRACE(languageName(language).toStdString());
        const QIcon flag = AppPictures::flag(language);
        ASSERT_FALSE(flag.isNull());
        const QImage image = flag.pixmap(QSize(16, 11)).toImage();
        EXPECT_EQ(image.size(), QSize(16, 11));
        EXPECT_FALSE(drawn.contains(image));
        drawn << image;
    }
}

// The wiring destroys the main window on that signal, before the program
// ends.
TEST_F(StartWindowTest, ExitSaysTheProgramEndsThenEndsIt) {
    TFormStart& start = createStart();
    start.show();
    QList<bool> terminatedAtSignal;
    // The slot records AppExit::terminated() each time programEnding fires. A single false shows
    // that the signal comes once, before the program is marked as ended.
    QObject::connect(&start, &TFormStart::programEnding,
                     [&terminatedAtSignal] { terminatedAtSignal << AppExit::terminated(); });
    control<GlyphButton>(start, "BtnKonec")->click();
    EXPECT_EQ(terminatedAtSignal, QList<bool>{false});
    EXPECT_TRUE(AppExit::terminated());
}

TEST_F(StartWindowTest, ClosingTheStartWindowEndsTheProgram) {
    TFormStart& start = createStart();
    start.show();
    // Closing the start window any other way ends the program as well.
    start.close();
    EXPECT_TRUE(AppExit::terminated());
}

} // namespace
