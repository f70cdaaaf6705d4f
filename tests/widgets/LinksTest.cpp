#include "widgets/Links.h"
#include "common/Folders.h"
#include "common/Settings.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QSet>
#include <functional>

namespace {

class LinksTest : public TessaroTest {};

struct LanguageCase {
    Language language;
    const char* help;
    const char* homePath;
};

// Only Czech has its own help file; Dutch, French and English all share Help_EN.chm. Each language
// has its own home-page path.
const LanguageCase kLanguages[] = {
    {Language::Czech, "Help_CZ.chm", "/czech/"},
    {Language::Dutch, "Help_EN.chm", "/dutch/"},
    {Language::English, "Help_EN.chm", "/english/"},
    {Language::French, "Help_EN.chm", "/french/"},
};

TEST_F(LinksTest, HelpAndHomePageFollowTheLanguage) {
    for (const LanguageCase& c : kLanguages) {
        // Both recordings are cleared for each language, so every pass checks exactly one file and
        // one URL.
        shell().files.clear();
        shell().urls.clear();
        const QString help = TestEnv::programFolder() + QLatin1Char('/') + QString::fromLatin1(c.help);
        writeFileBytes(help, "ITSF");
        Links::openHelp(nullptr, c.language);
        Links::openHomePage(nullptr, c.language);
        EXPECT_EQ(shell().files, QStringList{help}) << c.help;
        ASSERT_EQ(shell().urls.size(), 1);
        // Comparing the full URL and then its path alone shows that the host part adds no path of
        // its own.
        EXPECT_EQ(shell().urls[0], QUrl(Links::productHost() + QString::fromLatin1(c.homePath)));
        EXPECT_EQ(shell().urls[0].path(), QString::fromLatin1(c.homePath));
    }
    // No language produces a message box.
    EXPECT_TRUE(messages().shown().isEmpty());
}

// Without a desktop launcher, or without the help file, the user is told
// what is missing in the current language instead of nothing happening.
TEST_F(LinksTest, WhatCannotOpenIsReported) {
    struct Case {
        const char* name;
        bool opens;
        bool helpPresent;
        std::function<void()> open;
        const char* english; // a part of the English message
        QString names;       // what the message names
        QStringList handed;  // files handed to the desktop
    };
    const QString help = TestEnv::programFolder() + QStringLiteral("/Help_EN.chm");
    // The first three cases make the desktop refuse while the help file exists. The last lets it
    // open but removes the file. Only the helpViewer case expects the file to have been handed
    // over before the warning.
    const Case cases[] = {
        {"link",
         false,
         true,
         [] { Links::openMenuLink(nullptr, QStringLiteral("OvladaeVIA1")); },
         "web browser",
         Links::menuLink(QStringLiteral("OvladaeVIA1")).toDisplayString(),
         {}},
        {"homePage",
         false,
         true,
         [] { Links::openHomePage(nullptr, Language::English); },
         "xdg-utils",
         Links::homePage(Language::English).toDisplayString(),
         {}},
        {"helpViewer", false, true, [] { Links::openHelp(nullptr, Language::English); }, "CHM", help, {help}},
        {"helpFile",
         true,
         false,
         [] { Links::openHelp(nullptr, Language::English); },
         "was not found",
         help,
         {}},
    };
    setCurrentLanguage(Language::English);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the file first means its presence depends only on helpPresent, not on an
        // earlier case.
        QFile::remove(help);
        if (c.helpPresent)
            writeFileBytes(help, "ITSF");
        shell().opens = c.opens;
        shell().files.clear();
        messages().clearShown();
        // The answer is scripted before the call, so the warning box returns instead of waiting.
        messages().answer(QMessageBox::Ok);
        c.open();
        ASSERT_EQ(messages().shown().size(), 1);
        const MessageRequest& box = messages().shown()[0];
        EXPECT_EQ(box.icon, QMessageBox::Warning);
        EXPECT_TRUE(box.text.contains(QLatin1String(c.english))) << box.text.toStdString();
        EXPECT_TRUE(box.text.contains(c.names)) << box.text.toStdString();
        // A missing file is never handed to the desktop.
        EXPECT_EQ(shell().files, c.handed);
    }
}

TEST_F(LinksTest, EveryLinkItemOpensItsOwnWebPage) {
    // Each item must open one distinct https URL. menuLinks() must have exactly this many entries,
    // so a new link item has to be listed here as well.
    const char* items[] = {"ExportdoPDF1", "OvladaeIntel1",    "OvladaeVIA1",   "OvladaenVidia1",
                           "OvladaeASPI1", "GrafickkartyATI1", "WindowsUpdate1"};
    QSet<QUrl> seen;
    for (const char* item : items) {
        shell().urls.clear();
        Links::openMenuLink(nullptr, QString::fromLatin1(item));
        ASSERT_EQ(shell().urls.size(), 1) << item;
        const QUrl url = shell().urls[0];
        EXPECT_EQ(url.scheme(), QStringLiteral("https")) << item;
        EXPECT_FALSE(url.host().isEmpty()) << item;
        EXPECT_FALSE(seen.contains(url)) << item;
        seen.insert(url);
    }
    EXPECT_EQ(Links::menuLinks().size(), std::size(items));
    shell().urls.clear();
    // Konec3 is not a link item and must open nothing.
    Links::openMenuLink(nullptr, QStringLiteral("Konec3"));
    EXPECT_TRUE(shell().urls.isEmpty());
}

// The build compiles both help files beside the program.
TEST_F(LinksTest, HelpFilesAreBuilt) {
    for (const char* name : {"Help_CZ.chm", "Help_EN.chm"}) {
        // TESSARO_BIN_DIR is a build-time path. The checks need the real compiled files there,
        // each over 10000 bytes.
        const QByteArray bytes =
            readFileBytes(QStringLiteral(TESSARO_BIN_DIR "/") + QString::fromLatin1(name));
        EXPECT_TRUE(bytes.startsWith("ITSF")) << name; // the CHM signature
        EXPECT_GT(bytes.size(), 10000) << name;
    }
}

TEST_F(LinksTest, MailAndUpdateAddresses) {
    EXPECT_EQ(Links::feedbackMail().scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(Links::feedbackMail().path(), Links::contactMail());
    EXPECT_EQ(Links::feedbackMail().query(QUrl::FullyDecoded),
              QStringLiteral("subject=Tessaro Application Comment"));
    EXPECT_EQ(Links::versionFile().path(), QStringLiteral("/aktualizace.txt"));
    EXPECT_EQ(Links::setupProgram().path(), QStringLiteral("/other/TessaroSetup.exe"));
    EXPECT_TRUE(Links::productHomePage().isValid());
}

// The two hosts come from Settings.ini, written as the user may write them.
struct HostCase {
    // Fields: the case name, the Settings.ini bytes, the expected web and download hosts, and the
    // expected isRealServer result for the version file.
    const char* name;
    QByteArray settings;
    const char* web;
    const char* download;
    bool webReal;
};

// With no file written, or with empty or blank values, the .example hosts are used. A trailing
// slash is dropped, a name without a scheme gains http, and a port is kept. Section and key names
// match in any case. An .invalid host is used as written but is not counted as a real server.
const HostCase kHostCases[] = {
    {"placeholders", "", "https://www.tessaro.example", "https://download.tessaro.example", false},
    {"emptyValues", "[Servers]\r\nWebHost=\r\nDownloadHost= \r\n", "https://www.tessaro.example",
     "https://download.tessaro.example", false},
    {"full", "[Servers]\r\nWebHost=https://www.tessaro.org/\r\nDownloadHost=http://dl.tessaro.org:8080\r\n",
     "https://www.tessaro.org", "http://dl.tessaro.org:8080", true},
    {"bareNames", "[servers]\r\nwebhost=tessaro.org\r\ndownloadhost=dl.tessaro.org/files\r\n",
     "http://tessaro.org", "http://dl.tessaro.org/files", true},
    {"withPort", "[Servers]\r\nWebHost=127.0.0.1:8080\r\n", "http://127.0.0.1:8080",
     "https://download.tessaro.example", true},
    {"reservedDomain", "[Servers]\r\nWebHost=http://updates.invalid\r\n", "http://updates.invalid",
     "https://download.tessaro.example", false},
};

class LinksHostTest : public TessaroTest, public ::testing::WithParamInterface<HostCase> {};

TEST_P(LinksHostTest, HostsFromSettings) {
    const HostCase& c = GetParam();
    // When the bytes are empty, no settings file is written at all.
    if (!c.settings.isEmpty())
        writeFileBytes(Settings::path(), c.settings);
    EXPECT_EQ(Links::productHost(), QString::fromUtf8(c.web));
    EXPECT_EQ(Links::makerHost(), QString::fromUtf8(c.download));
    EXPECT_EQ(Links::versionFile(), QUrl(QString::fromUtf8(c.web) + "/aktualizace.txt"));
    EXPECT_EQ(Links::setupProgram(), QUrl(QString::fromUtf8(c.download) + "/other/TessaroSetup.exe"));
    EXPECT_EQ(Links::isRealServer(Links::versionFile()), c.webReal);
    EXPECT_EQ(Links::homePage(Language::English), QUrl(QString::fromUtf8(c.web) + "/english/"));
}

// Each instance is named after its case, for example .../full.
INSTANTIATE_TEST_SUITE_P(Settings, LinksHostTest, ::testing::ValuesIn(kHostCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
