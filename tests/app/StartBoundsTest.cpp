// What the start window does with the files it reads: a start that changes
// nothing writes nothing, and an oversized Settings.ini or language file is
// refused with one message, the defaults kept and the file left alone.
#include "AppTest.h"
#include "support/Controls.h"

#include "app/TFormStart.h"
#include "common/BoundedFile.h"
#include "common/FileMessages.h"
#include "support/core/Watchdog.h"
#include "widgets/HintFilter.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <memory>
#include <sys/stat.h>

namespace {

const QByteArray kEnglishNoHints =
    "[Czech]\r\nChecked=0\r\n[Dutch]\r\nChecked=0\r\n[English]\r\nChecked=1\r\n"
    "[French]\r\nChecked=0\r\n[ShowHint]\r\nChecked=0\r\n";

// A valid INI text of more than the limit: read, it would choose English.
QByteArray oversized(const QByteArray& head) {
    return head + "[Pad]\r\nx=" + QByteArray(BoundedFile::kMaxIniSize, 'x') + "\r\n";
}

class StartBoundsTest : public AppTest {
protected:
    TFormStart& createStart() {
        m_start = std::make_unique<TFormStart>();
        return *m_start;
    }
    void TearDown() override {
        m_start.reset();
        AppTest::TearDown();
    }
    std::unique_ptr<TFormStart> m_start;
};

TEST_F(StartBoundsTest, StartThatChangesNothingWritesNothing) {
    writeFileBytes(settingsPath(), kEnglishNoHints);
    const BoundedFile::Stamp before = BoundedFile::stamp(settingsPath());
    TFormStart& start = createStart();
    start.show();
    EXPECT_EQ(currentLanguage(), Language::English);
    EXPECT_FALSE(Hints::enabled());
    // Every write replaces the file: the same stamp means no write at all.
    EXPECT_EQ(BoundedFile::stamp(settingsPath()), before);
    // Choosing the language already stored writes nothing either.
    start.languageItem(Language::English)->trigger();
    EXPECT_EQ(BoundedFile::stamp(settingsPath()), before);
    start.languageItem(Language::French)->trigger();
    EXPECT_EQ(readFileBytes(settingsPath()),
              "[Czech]\r\nChecked=0\r\n[Dutch]\r\nChecked=0\r\n[English]\r\nChecked=0\r\n"
              "[French]\r\nChecked=1\r\n[ShowHint]\r\nChecked=0\r\n");
}

TEST_F(StartBoundsTest, OversizedSettingsAreRefusedOnceAndKeptAsTheyAre) {
    const QByteArray stored = oversized(kEnglishNoHints);
    writeFileBytes(settingsPath(), stored);
    messages().answer(QMessageBox::Ok);
    TFormStart& start = createStart();
    start.show();
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown().first().title, "Příliš velký soubor");
    EXPECT_EQ(messages().shown().first().text,
              "Soubor " + settingsPath() +
                  " je větší než 1 MB, a proto nebyl načten. Program použije výchozí hodnoty a tento "
                  "soubor nezmění.");
    // The defaults: Czech, hints on.
    EXPECT_EQ(currentLanguage(), Language::Czech);
    EXPECT_EQ(control<QLabel>(start, "StaticText1")->text(), "Co chcete udělat?");
    EXPECT_TRUE(Hints::enabled());
    // A language chosen now lasts for this run only.
    start.languageItem(Language::English)->trigger();
    EXPECT_EQ(currentLanguage(), Language::English);
    EXPECT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(readFileBytes(settingsPath()), stored);
}

TEST_F(StartBoundsTest, OversizedLanguageFileKeepsTheBuiltInTexts) {
    writeFileBytes(settingsPath(), kEnglishNoHints);
    const QString english = TestEnv::programFolder() + QStringLiteral("/English.ini");
    writeFileBytes(english, oversized("[FormStart]\r\nTextToDo=Read after all\r\n"));
    messages().answer(QMessageBox::Ok);
    TFormStart& start = createStart();
    EXPECT_EQ(currentLanguage(), Language::English);
    EXPECT_EQ(control<QLabel>(start, "StaticText1")->text(), "Co chcete udělat?");
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown().first().title, "Příliš velký soubor");
    EXPECT_TRUE(messages().shown().first().text.contains(english));
    // Read again for the next window: not told twice.
    start.languageItem(Language::Czech)->trigger();
    start.languageItem(Language::English)->trigger();
    EXPECT_EQ(messages().shown().size(), 1);
}

// Named pipes in place of Settings.ini and the language file never hold up
// the start: the window comes up with the defaults and the built-in texts,
// says that Settings.ini cannot be read when it would store the language,
// and leaves both pipes as they are.
TEST_F(StartBoundsTest, NamedPipesInPlaceOfTheFilesNeverHoldUpTheStart) {
    QDir().mkpath(TestEnv::dataFolder());
    const QString language = TestEnv::programFolder() + QStringLiteral("/Czech.ini");
    QFile::remove(language);
    for (const QString& path : {settingsPath(), language})
        ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    messages().answer(QMessageBox::Ok);
    TFormStart* start = nullptr;
    {
        Watchdog settingsGuard(settingsPath());
        Watchdog languageGuard(language);
        start = &createStart();
        start->show();
        EXPECT_FALSE(settingsGuard.fired());
        EXPECT_FALSE(languageGuard.fired());
    }
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown().first().text, FileMessages::notReadNotWritten(settingsPath()).message());
    EXPECT_EQ(currentLanguage(), Language::Czech);
    EXPECT_EQ(control<QLabel>(*start, "StaticText1")->text(), "Co chcete udělat?");
    EXPECT_TRUE(Hints::enabled());
    for (const QString& path : {settingsPath(), language}) {
        struct stat st {};
        ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode)) << path;
    }
}

} // namespace
