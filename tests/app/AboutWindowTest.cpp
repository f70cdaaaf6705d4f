/*
 * Drives the about window of TFormOProgramu through its named child controls and checks captions,
 * link labels, the opening of change lists and message boxes. Each test opens a fresh window
 * through the fixture, which owns it. Effects outside the window are read back from the recording
 * doubles of the base class: shell() collects opened URLs and files, and messages() collects
 * message boxes and supplies their answers in advance. Language and connectivity are set before
 * open() whenever the window is expected to read them at creation.
 */
#include "AppTest.h"
#include "support/Controls.h"

#include "app/TFormOProgramu.h"
#include "common/IniFile.h"
#include "widgets/Links.h"
#include "widgets/platform/Connectivity.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStringDecoder>
#include <QTest>
#include <memory>

namespace {

class AboutWindowTest : public AppTest {
protected:
    // Replaces any earlier window, so a loop that calls it once per language gets a window built
    // under that language. With show false the window is created but never shown.
    TFormOProgramu& open(bool show = true) {
        m_window = std::make_unique<TFormOProgramu>();
        if (show)
            m_window->show();
        return *m_window;
    }
    // The window goes first, so it no longer exists when the base teardown settles a program end
    // and clears the locale override.
    void TearDown() override {
        m_window.reset();
        AppTest::TearDown();
    }
    // The change lists as the build puts them beside the program.
    static void shipChangeLists() {
        // QFile::copy leaves an existing file in place, so a second call in one test keeps
        // whatever is already in the program folder.
        for (const char* name : {"Changes_CZ.txt", "Changes_EN.txt"})
            QFile::copy(QStringLiteral(TESSARO_LANG_DIR "/") + name,
                        TestEnv::programFolder() + QLatin1Char('/') + name);
    }
    std::unique_ptr<TFormOProgramu> m_window;
};

// The window is created while connectivity still reads offline. The labels stay hidden after the
// override turns online and the window is shown again, so connectivity is judged only at creation.
TEST_F(AboutWindowTest, OfflineCreationHidesTheLinksForGood) {
    TFormOProgramu& w = open();
    EXPECT_TRUE(control<QLabel>(w, "Label8")->isHidden());
    EXPECT_TRUE(control<QLabel>(w, "Label9")->isHidden());
    setInternetConnectedOverride(true);
    w.hide();
    w.show();
    EXPECT_TRUE(control<QLabel>(w, "Label8")->isHidden());
    EXPECT_TRUE(control<QLabel>(w, "Label9")->isHidden());
}

TEST_F(AboutWindowTest, OnlineLinksOpenTheHomePageAndANewMail) {
    setInternetConnectedOverride(true);
    TFormOProgramu& w = open();
    ASSERT_FALSE(control<QLabel>(w, "Label8")->isHidden());
    ASSERT_FALSE(control<QLabel>(w, "Label9")->isHidden());
    // Each click records one URL in order, so index 0 is the home page and index 1 the mail link.
    QTest::mouseClick(control<QLabel>(w, "Label8"), Qt::LeftButton);
    QTest::mouseClick(control<QLabel>(w, "Label9"), Qt::LeftButton);
    ASSERT_EQ(shell().urls.size(), 2);
    EXPECT_EQ(shell().urls.at(0), Links::productHomePage());
    EXPECT_EQ(shell().urls.at(1).scheme(), "mailto");
    EXPECT_EQ(shell().urls.at(1).path(), Links::contactMail());
    EXPECT_EQ(shell().urls.at(1).query(), "subject=Tessaro Application Comment");
    // The hand cursor over a link.
    QEvent enter(QEvent::Enter);
    // The Enter event is sent by hand because no real pointer moves over the label in a test.
    QCoreApplication::sendEvent(control<QLabel>(w, "Label8"), &enter);
    EXPECT_EQ(control<QLabel>(w, "Label8")->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(AboutWindowTest, TextsInEveryLanguageAndTheVersionInAll) {
    const QList<QPair<Language, QStringList>> expected{
        {Language::Czech, {"O programu Tessaro", "Verze:", "Seznam změn", "Zavřít"}},
        {Language::Dutch, {"Over Tessaro", "Versie:", "Wijzigingen", "Sluiten"}},
        {Language::English, {"About Tessaro", "Version:", "Changes", "Close"}},
        {Language::French, {"À propos de Tessaro", "Version :", "Modifications", "Fermer"}},
    };
    // Each row holds the caption, the version label, the change-list button and the close button.
    // Label12 shows the same version in every language.
    for (const auto& [language, texts] : expected) {
        SCOPED_TRACE(languageName(language).toStdString());
        setCurrentLanguage(language);
        TFormOProgramu& w = open();
        EXPECT_EQ(w.windowTitle(), texts.at(0));
        EXPECT_EQ(control<QLabel>(w, "Label7")->text(), texts.at(1));
        EXPECT_EQ(control<QPushButton>(w, "BtnSeznamZmen")->text(), texts.at(2));
        EXPECT_EQ(control<QPushButton>(w, "BtnZavrit")->text(), texts.at(3));
        EXPECT_EQ(control<QLabel>(w, "Label12")->text(), "3.6");
    }
}

// Without show() the caption stays empty while the labels are already filled. Label1 is in Czech
// because the base setup sets a Czech user locale.
TEST_F(AboutWindowTest, HiddenCreationSetsNoCaption) {
    TFormOProgramu& w = open(false);
    EXPECT_TRUE(w.windowTitle().isEmpty());
    EXPECT_EQ(control<QLabel>(w, "Label12")->text(), "3.6");
    EXPECT_EQ(control<QLabel>(w, "Label1")->text(), "Aplikace pro snadnou správu Vámi nainstalovaných");
}

TEST_F(AboutWindowTest, CloseButtonIsDefaultAndFocused) {
    TFormOProgramu& w = open();
    EXPECT_TRUE(control<QPushButton>(w, "BtnZavrit")->isDefault());
    EXPECT_EQ(w.focusWidget(), control<QPushButton>(w, "BtnZavrit"));
    control<QPushButton>(w, "BtnZavrit")->click();
    EXPECT_TRUE(w.isHidden());
}

TEST_F(AboutWindowTest, ChangeListOfTheCurrentLanguage) {
    shipChangeLists();
    const QList<QPair<Language, const char*>> cases{{Language::Czech, "Changes_CZ.txt"},
                                                    {Language::Dutch, "Changes_EN.txt"},
                                                    {Language::English, "Changes_EN.txt"},
                                                    {Language::French, "Changes_EN.txt"}};
    // Only Czech maps to the Czech list, and every other language gets the English one. The files
    // are cleared each round, so the comparison sees only that round's click.
    for (const auto& [language, file] : cases) {
        SCOPED_TRACE(file);
        setCurrentLanguage(language);
        shell().files.clear();
        control<QPushButton>(open(), "BtnSeznamZmen")->click();
        EXPECT_EQ(shell().files, QStringList{TestEnv::programFolder() + QLatin1Char('/') + file});
    }
}

// With the English list removed, the click must neither open a file nor raise a modal window.
// NoModalWindow fails the test and closes such a window instead of letting it block.
TEST_F(AboutWindowTest, MissingChangeListDoesNothing) {
    shipChangeLists();
    QFile::remove(TestEnv::programFolder() + "/Changes_EN.txt");
    setCurrentLanguage(Language::English);
    NoModalWindow noModal;
    control<QPushButton>(open(), "BtnSeznamZmen")->click();
    EXPECT_TRUE(shell().files.isEmpty());
}

// Both change lists ship beside the program: plain UTF-8 text with CR LF
// line ends, each naming the running version.
TEST_F(AboutWindowTest, ChangeListsAreShippedBesideTheProgram) {
    for (const char* name : {"Changes_CZ.txt", "Changes_EN.txt"}) {
        SCOPED_TRACE(name);
        const QByteArray shipped = readFileBytes(QStringLiteral(TESSARO_BIN_DIR "/") + name);
        EXPECT_EQ(shipped, readFileBytes(QStringLiteral(TESSARO_LANG_DIR "/") + name));
        ASSERT_FALSE(shipped.isEmpty());
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8(shipped);
        EXPECT_FALSE(utf8.hasError());
        // Removing every CR LF pair first leaves any lone LF or CR behind, so both counts must be
        // zero. For example, "a\r\nb\n" would leave one LF.
        EXPECT_EQ(QString(text).remove(QStringLiteral("\r\n")).count(QLatin1Char('\n')), 0);
        EXPECT_EQ(QString(text).remove(QStringLiteral("\r\n")).count(QLatin1Char('\r')), 0);
        EXPECT_TRUE(text.contains(QStringLiteral(" 3.6\r\n")));
    }
}

TEST_F(AboutWindowTest, TranslatorsMessage) {
    TFormOProgramu& w = open();
    // The answer is queued before the click, so the box returns at once instead of waiting for a
    // user.
    messages().answer(QMessageBox::Ok);
    control<QPushButton>(w, "BtnPrekladatele")->click();
    ASSERT_EQ(messages().shown().size(), 1);
    const MessageRequest& box = messages().shown().first();
    const QString mail = Links::contactMail();
    // Lines are separated by single CR characters, with an empty line after the invitation and
    // then one translator line per language.
    EXPECT_EQ(box.text, "Pokud chcete program Tessaro přeložit do jiného jazyka, pošlete mi e-mail na " +
                            mail + ".\r\rPřekladatelé:\rCzech: Tessaro team (" + mail +
                            ")\rDutch: Tessaro team (" + mail + ")\rEnglish: Tessaro team (" + mail +
                            ")\rFrench: Tessaro team (" + mail + ")");
    EXPECT_EQ(box.icon, QMessageBox::NoIcon);
    EXPECT_EQ(box.buttons, QMessageBox::Ok);
}

TEST_F(AboutWindowTest, TranslatorsMessageKeepsTextsReadAtCreation) {
    setCurrentLanguage(Language::English);
    TFormOProgramu& w = open();
    // The language changes after the window exists but before the click. The box must still be in
    // English, because its texts are read when the window is created.
    setCurrentLanguage(Language::Czech);
    messages().answer(QMessageBox::Ok);
    control<QPushButton>(w, "BtnPrekladatele")->click();
    const QStringList lines = messages().shown().first().text.split(QLatin1Char('\r'));
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines.at(0),
              "If you would like to translate Tessaro into another language, send me an e-mail at " +
                  Links::contactMail() + ".");
    EXPECT_EQ(lines.at(1), "");
    EXPECT_EQ(lines.at(2), "Translators:");
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(
            lines.at(3 + i).startsWith(QStringList({"Czech: ", "Dutch: ", "English: ", "French: "}).at(i)));
}

TEST_F(AboutWindowTest, PictureHasItsHintAndAnswersADoubleClick) {
    TFormOProgramu& w = open();
    // The hint is compared as a fixed string. The picture must be loaded, and a double-click must
    // show exactly one box with some text.
    EXPECT_EQ(control<QLabel>(w, "Image1")->toolTip(), "22.07.2007 - 12:25");
    EXPECT_FALSE(control<QLabel>(w, "Image1")->pixmap().isNull());
    messages().answer(QMessageBox::Ok);
    QTest::mouseDClick(control<QLabel>(w, "Image1"), Qt::LeftButton);
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_FALSE(messages().shown().first().text.isEmpty());
}

} // namespace
