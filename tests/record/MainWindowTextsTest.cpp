// The translation pass and the shipped language files.
#include "MainWindowFixture.h"
#include "support/Controls.h"

#include "common/IniFile.h"
#include "common/Language.h"
#include "common/LanguageFile.h"
#include "common/TextFile.h"
#include "record/MainWindowTexts.h"
#include "record/WorkMode.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Joins the compile-time language directory with the language's file name, so the tests below read
// the language files that ship rather than the copies in the test program folder.
QString shippedFile(Language language) {
    return QStringLiteral(TESSARO_LANG_DIR "/") + languageFileName(language);
}

// The window's table must cover exactly the FormHlavni keys of the shipped Czech file, and its
// Dialogs entries must match a fixed count.
TEST(MainWindowLanguageFiles, TableCountsMatchTheSections) {
    int formHlavni = 0;
    int dialogs = 0;
    // Each comparison adds 0 or 1, so an entry counts toward at most one section.
    for (const TextEntry& entry : MainWindowTexts::table()) {
        formHlavni += QLatin1String(entry.section) == QLatin1String("FormHlavni");
        dialogs += QLatin1String(entry.section) == QLatin1String("Dialogs");
    }
    EXPECT_EQ(formHlavni,
              IniFile(shippedFile(Language::Czech)).sectionKeys(QStringLiteral("FormHlavni")).size());
    // The original set, three for refusals and failed deletions, four for
    // the questions before writing over stored files.
    EXPECT_EQ(dialogs, 28 + 3 + 4);
}

// What a few controls show after a show in a language.
struct Shown {
    // Six control texts plus one held Dialogs text that no control shows.
    QString owner, add, about, hdd1, tab, dhcp, question;
};

// Reads the texts after a show; the last field comes from the held table, so it shows which
// language the pass left behind for dialogs.
Shown shownTexts(TFormHlavni& w) {
    return {control<QLabel>(w, "Label1")->text(),
            control<QPushButton>(w, "BtnPridat")->text(),
            control<QAction>(w, "Konec2")->text(),
            control<QLabel>(w, "Label44")->text(),
            control<QTabWidget>(w, "PageControl")->tabText(0),
            control<QCheckBox>(w, "CBDHCP")->text(),
            MainWindowTexts::text(QStringLiteral("NotSavedOwner"))};
}

// Checks a sample of Czech texts from every kind of target: label, button, action, tab, tooltip,
// status tip, menu title and held dialog text.
TEST_F(MainWindowTest, CzechPass) {
    newOwner();
    const Shown s = shownTexts(w());
    EXPECT_EQ(s.owner, QStringLiteral("Jméno majitele PC:"));
    EXPECT_EQ(s.add, QStringLiteral("Přidat"));
    EXPECT_EQ(s.about, QStringLiteral("O programu"));
    EXPECT_EQ(
        s.hdd1,
        QStringLiteral(
            "Velikost a název 1. harddisku:      |Otáčky:      |Cache:     |Rozhraní:       |Typ RAID:"));
    EXPECT_EQ(s.tab, QStringLiteral("Operační systém"));
    EXPECT_EQ(control<MemoLine>(w(), "MemoMajitel")->toolTip(),
              QStringLiteral("Do tohoto pole vložte jméno a příjmení majitele počítače"));
    // The status tip is expected to carry the same text as the tooltip.
    EXPECT_EQ(control<MemoLine>(w(), "MemoMajitel")->statusTip(),
              control<MemoLine>(w(), "MemoMajitel")->toolTip());
    EXPECT_EQ(control<QAction>(w(), "Smazatve1")->statusTip(),
              QStringLiteral("Klikněte na tuto položku pro smazání všech majitelů"));
    EXPECT_EQ(control<QMenu>(w(), "Nstroje1")->title(), QStringLiteral("Nástroje"));
    EXPECT_EQ(MainWindowTexts::text(QStringLiteral("OpenedOwner")), QStringLiteral("Otevřený majitel:"));
}

TEST_F(MainWindowTest, EnglishPassAndChangeBetweenShows) {
    newOwner();
    // Hiding first makes the next newOwner a new show, so the change of language takes effect
    // there.
    w().hide();
    setCurrentLanguage(Language::English);
    newOwner();
    const Shown s = shownTexts(w());
    EXPECT_EQ(s.owner, QStringLiteral("PC owner's name:"));
    EXPECT_EQ(s.add, QStringLiteral("Add"));
    EXPECT_EQ(s.about, QStringLiteral("About..."));
    EXPECT_EQ(s.tab, QStringLiteral("Operating system"));
    EXPECT_EQ(s.dhcp, QStringLiteral("Assigned by a DHCP server"));
    EXPECT_EQ(s.question,
              QStringLiteral("You have not saved the owner you entered yet. Do you want to save it now?"));
    EXPECT_EQ(MainWindowTexts::text(QStringLiteral("FormCaptionEditOwner")),
              QStringLiteral("You are now editing the owner"));
    // The multi-column disk heading is compared with the shipped English file itself instead of a
    // literal, so spacing edits to the file do not break the test.
    EXPECT_EQ(s.hdd1, IniFile(shippedFile(Language::English))
                          .readString(QStringLiteral("FormHlavni"), QStringLiteral("HDD1"), QString()));
    // In add mode, the window title also comes from the English texts.
    EXPECT_EQ(w().windowTitle(), QStringLiteral("You are now adding an owner"));
}

TEST_F(MainWindowTest, PartialFileFallsBackKeyByKey) {
    // A French file with only some keys, in CRLF lines, one of them set to an empty value.
    writeFileBytes(TestEnv::programFolder() + "/French.ini",
                   "[FormHlavni]\r\nButtonAdd=Ajouter\r\nButtonSave=\r\nHDD1=A:   |B:  |C: |D:    |E:\r\n"
                   "[Dialogs]\r\nNotSavedOwner=Pas encore enregistré\r\n");
    setCurrentLanguage(Language::French);
    newOwner();
    EXPECT_EQ(control<QPushButton>(w(), "BtnPridat")->text(), QStringLiteral("Ajouter"));
    // A key that is present but empty gives empty text; it does not fall back to Czech.
    EXPECT_EQ(control<QPushButton>(w(), "BtnUlozit")->text(), QString()); // present and empty
    EXPECT_EQ(control<QLabel>(w(), "Label44")->text(), QStringLiteral("A:   |B:  |C: |D:    |E:"));
    // A key missing from the file falls back to its Czech default, one key at a time.
    EXPECT_EQ(control<QLabel>(w(), "Label1")->text(), QStringLiteral("Jméno majitele PC:"));
    // For a language other than Czech, the fallback About text ends in an ellipsis; the Czech pass
    // shows it without one.
    EXPECT_EQ(control<QAction>(w(), "Konec2")->text(), QStringLiteral("O programu..."));
    EXPECT_EQ(MainWindowTexts::text(QStringLiteral("NotSavedOwner")),
              QStringLiteral("Pas encore enregistré"));
    EXPECT_EQ(MainWindowTexts::text(QStringLiteral("MissingOwnerName")),
              QStringLiteral("Musíte zadat jméno majitele!"));
}

// With no file at all, every control and held text takes the Czech default from the table.
TEST_F(MainWindowTest, MissingFileGivesTheCzechDefaults) {
    QFile::remove(TestEnv::programFolder() + "/Dutch.ini");
    setCurrentLanguage(Language::Dutch);
    newOwner();
    EXPECT_EQ(control<QLabel>(w(), "Label1")->text(), QStringLiteral("Jméno majitele PC:"));
    EXPECT_EQ(control<QAction>(w(), "Konec2")->text(), QStringLiteral("O programu..."));
    EXPECT_EQ(control<QLabel>(w(), "Label30")->text(), QStringLiteral("Přidat nového majitele"));
    EXPECT_EQ(MainWindowTexts::text(QStringLiteral("DeleteAllItemsTitle")),
              QStringLiteral("Smazat všechny majitele?"));
    // Walks the whole table so that every held entry is checked, not just a sample, and streams
    // the key on failure.
    for (const TextEntry& entry : MainWindowTexts::table()) {
        if (entry.property == TextProperty::Held) {
            EXPECT_EQ(MainWindowTexts::text(QLatin1String(entry.key)), QString::fromUtf8(entry.czech))
                << entry.key;
        }
    }
}

TEST_F(MainWindowTest, MissingCzechFileKeepsTheCzechAbout) {
    QFile::remove(TestEnv::programFolder() + "/Czech.ini");
    newOwner();
    EXPECT_EQ(control<QAction>(w(), "Konec2")->text(), QStringLiteral("O programu"));
}

// Sets state a later show must not touch: typed text, a checked box, the select-owner work mode, a
// bold font and a hand-set title.
TEST_F(MainWindowTest, ShowingAgainChangesNoStateOnlyTexts) {
    newOwner();
    control<MemoLine>(w(), "MemoMajitel")->setText(QStringLiteral("Stored"));
    control<QCheckBox>(w(), "CBKodeky")->setChecked(true);
    // After this, the owner field is disabled, Label31 is shown and Label30 is hidden; the asserts
    // below expect the same after the English show.
    w().enterWorkMode(WorkMode::SelectOwner);
    QFont bold = control<QPushButton>(w(), "BtnSeriovaCisla")->font();
    bold.setBold(true);
    control<QPushButton>(w(), "BtnSeriovaCisla")->setFont(bold);
    w().setWindowTitle(QStringLiteral("Otevřený majitel: Stored"));
    w().hide();
    setCurrentLanguage(Language::English);
    w().show();
    // The button text changes to English while the lines below expect every piece of state to stay
    // as set.
    EXPECT_EQ(control<QPushButton>(w(), "BtnUpravit")->text(), QStringLiteral("Edit"));
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Otevřený majitel: Stored"));
    EXPECT_EQ(control<MemoLine>(w(), "MemoMajitel")->text(), QStringLiteral("Stored"));
    EXPECT_FALSE(control<MemoLine>(w(), "MemoMajitel")->isEnabled());
    EXPECT_FALSE(control<QLabel>(w(), "Label31")->isHidden());
    EXPECT_TRUE(control<QLabel>(w(), "Label30")->isHidden());
    EXPECT_TRUE(control<QPushButton>(w(), "BtnSeriovaCisla")->font().bold());
    EXPECT_FALSE(control<MemoLine>(w(), "MemoKodeky")->isHidden());
}

// A show in the language of the window's latest pass may skip the pass;
// every show after a change of language must not, nor one after another
// window's pass has replaced the held texts.
TEST_F(MainWindowTest, EveryShowInAnotherLanguageTranslatesAgain) {
    // Repeats each language so that both cases run: a show in the latest pass's language, and a
    // show after a change.
    for (const Language language : {Language::Czech, Language::Czech, Language::English, Language::English,
                                    Language::Czech, Language::French}) {
        setCurrentLanguage(language);
        newOwner();
        // Built for the same language as the show, with the same defaults, so the expected text
        // holds whether or not that language's file exists.
        const LanguageFile file(language);
        EXPECT_EQ(control<QLabel>(w(), "Label1")->text(),
                  file.text(QStringLiteral("FormHlavni"), QStringLiteral("PCOwnerName"),
                            QStringLiteral("Jméno majitele PC:")))
            << languageName(language).toStdString();
        EXPECT_EQ(control<QTabWidget>(w(), "PageControl")->tabText(0),
                  file.text(QStringLiteral("FormHlavni"), QStringLiteral("TabOS"),
                            QStringLiteral("Operační systém")));
        EXPECT_EQ(MainWindowTexts::text(QStringLiteral("NotSavedOwner")),
                  file.text(QStringLiteral("Dialogs"), QStringLiteral("NotSavedOwner"), QString()));
        // Hidden so that the next newOwner is a fresh show.
        w().hide();
    }
}

// The pass is remembered by the file a show asks for, whether the file
// exists or not, so the next show in that language can skip it.
TEST_F(MainWindowTest, AShowRemembersItsPassForTheNextShowInItsLanguage) {
    // Without Dutch.ini, the Dutch show must still be remembered as done.
    QFile::remove(TestEnv::programFolder() + "/Dutch.ini");
    for (const Language language : {Language::Czech, Language::English, Language::Dutch}) {
        setCurrentLanguage(language);
        newOwner();
        EXPECT_TRUE(MainWindowTexts::isTranslated(&w(), LanguageFile::path(language)))
            << languageName(language).toStdString();
        // French is never shown in this loop, so no pass for it may be recorded.
        EXPECT_FALSE(MainWindowTexts::isTranslated(&w(), LanguageFile::path(Language::French)));
        w().hide();
    }
}

// The held dialog texts are shared among windows. Another window's English pass replaces them, so
// w's next Czech show must redo its pass even though its own latest pass was Czech.
TEST_F(MainWindowTest, AnotherWindowsPassIsUndoneAtTheNextShow) {
    newOwner();
    w().hide();
    const QString czech = MainWindowTexts::text(QStringLiteral("NotSavedOwner"));
    setCurrentLanguage(Language::English);
    {
        // A second window shown and hidden in English; its pass is the only thing that changes the
        // held texts.
        TFormHlavni other;
        other.show();
        other.hide();
    }
    // Confirms that the other window's pass really replaced the held text before w is shown again.
    ASSERT_NE(MainWindowTexts::text(QStringLiteral("NotSavedOwner")), czech);
    setCurrentLanguage(Language::Czech);
    w().show();
    EXPECT_EQ(MainWindowTexts::text(QStringLiteral("NotSavedOwner")), czech);
    EXPECT_EQ(MainWindowTexts::text(QStringLiteral("OpenedOwner")), QStringLiteral("Otevřený majitel:"));
}

// A fresh window has no pass recorded, so its first show translates it even in the language of the
// previous window's pass.
TEST_F(MainWindowTest, ANewWindowIsTranslatedAtItsFirstShow) {
    setCurrentLanguage(Language::English);
    newOwner();
    w().hide();
    createWindow();
    newOwner();
    EXPECT_EQ(control<QLabel>(w(), "Label1")->text(), QStringLiteral("PC owner's name:"));
    EXPECT_EQ(control<QPushButton>(w(), "BtnPridat")->text(), QStringLiteral("Add"));
}

TEST_F(MainWindowTest, FirstUseNoticeInTheCurrentLanguage) {
    // An empty documents folder makes this a first use, so the window shows its notice while it is
    // being created.
    QDir(TestEnv::documentsFolder()).removeRecursively();
    setCurrentLanguage(Language::English);
    // The answer is queued before createWindow because the notice appears during creation.
    messages().answer(QMessageBox::Ok);
    createWindow();
    // Exactly one message box is expected; the notice's two lines are joined by a bare carriage
    // return.
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(
        messages().shown().first().text,
        QStringLiteral("Before you use the program for the first time, you must create a list of owners.\r"
                       "To create it, click the \"Add a new owner\" button."));
}

// Longer translated headings must not push the columns beneath them into overlap or off the tab
// page.
TEST_F(MainWindowTest, TranslatedColumnHeadingsStillLineUp) {
    for (const Language language : allLanguages) {
        setCurrentLanguage(language);
        newOwner();
        // Four rows of controls that sit under a heading, left to right: disk, memory, monitor and
        // power supply.
        const QList<QList<QWidget*>> rows{
            QList<QWidget*>{
                control<MemoLine>(w(), "Memo1Harddisk"), control<QComboBox>(w(), "CBRPM1Harddisk"),
                control<QComboBox>(w(), "CBCache1Harddisk"), control<QComboBox>(w(), "CBKonektor1Harddisk"),
                control<QComboBox>(w(), "CBRAID1")},
            QList<QWidget*>{control<MemoLine>(w(), "Memo4Pamet"), control<QComboBox>(w(), "CBTyp4Pamet"),
                            control<QComboBox>(w(), "CBRychlost4Pamet")},
            QList<QWidget*>{control<MemoText>(w(), "MemoMonitor"),
                            control<QComboBox>(w(), "CBMonitorKonektor")},
            QList<QWidget*>{control<MemoText>(w(), "MemoZdroj"), control<QComboBox>(w(), "CBZdrojKabelaz")}};
        for (const QList<QWidget*>& row : rows) {
            // Each control's right edge must lie strictly left of the next control's x, so
            // neighbours never touch.
            for (int i = 0; i + 1 < row.size(); ++i)
                EXPECT_LT(row[i]->geometry().right(), row[i + 1]->x()) << row[i]->objectName().toStdString();
            // Nothing runs off the page.
            EXPECT_LE(row.last()->geometry().right() + 40, control<QTabWidget>(w(), "PageControl")->width())
                << row.last()->objectName().toStdString() << " in " << languageName(language).toStdString();
            // The first column must stay at least 100 pixels wide.
            EXPECT_GE(row.first()->width(), 100) << row.first()->objectName().toStdString();
        }
        w().hide();
    }
}

} // namespace
