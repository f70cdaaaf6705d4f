/*
 * Checks the Links functions through the shell recorder, where each call is expected to leave one
 * entry in shell().files or shell().urls. The language table drives the help and home-page checks.
 * The menu-link test opens each link item once and requires distinct https addresses. The last
 * test reads the mail, version-file and setup addresses directly. Each check clears the recorder
 * first, so the lists hold only that call's output.
 */
#include "record/Links.h"
#include "support/TestEnvironment.h"

#include <QSet>

namespace {

class LinksTest : public TessaroTest {};

struct LanguageCase {
    Language language;
    const char* help;
    const char* homePath;
};

// Czech is the only row with its own help file; the other three share Help_EN.chm, while each row
// has its own home-page path.
const LanguageCase kLanguages[] = {
    {Language::Czech, "Help_CZ.chm", "/czech/"},
    {Language::Dutch, "Help_EN.chm", "/dutch/"},
    {Language::English, "Help_EN.chm", "/english/"},
    {Language::French, "Help_EN.chm", "/french/"},
};

TEST_F(LinksTest, HelpAndHomePageFollowTheLanguage) {
    for (const LanguageCase& c : kLanguages) {
        // Both lists are cleared for each row, so one row's calls never count in the next row's
        // size check.
        shell().files.clear();
        shell().urls.clear();
        Links::openHelp(c.language);
        Links::openHomePage(c.language);
        const QString help = TestEnv::programFolder() + QLatin1Char('/') + QString::fromLatin1(c.help);
        EXPECT_EQ(shell().files, QStringList{help}) << c.help;
        ASSERT_EQ(shell().urls.size(), 1);
        // The URL is compared whole and then by path alone. For the Dutch row the path must be
        // exactly /dutch/, so whatever productHost() gives must add nothing to the path.
        EXPECT_EQ(shell().urls[0], QUrl(Links::productHost() + QString::fromLatin1(c.homePath)));
        EXPECT_EQ(shell().urls[0].path(), QString::fromLatin1(c.homePath));
    }
}

TEST_F(LinksTest, EveryLinkItemOpensItsOwnWebPage) {
    const char* items[] = {"ExportdoPDF1", "OvladaeIntel1",    "OvladaeVIA1",   "OvladaenVidia1",
                           "OvladaeASPI1", "GrafickkartyATI1", "WindowsUpdate1"};
    QSet<QUrl> seen;
    for (const char* item : items) {
        shell().urls.clear();
        Links::openMenuLink(QString::fromLatin1(item));
        ASSERT_EQ(shell().urls.size(), 1) << item;
        const QUrl url = shell().urls[0];
        EXPECT_EQ(url.scheme(), QStringLiteral("https")) << item;
        EXPECT_FALSE(url.host().isEmpty()) << item;
        // Each item must give a URL not seen before, so two items that open one page fail here.
        EXPECT_FALSE(seen.contains(url)) << item;
        seen.insert(url);
    }
    // Ties the items array to menuLinks(): a link added there but not listed here makes the sizes
    // differ.
    EXPECT_EQ(Links::menuLinks().size(), std::size(items));
    shell().urls.clear();
    // Konec3 is a menu action but not a link item, so opening it must record no URL.
    Links::openMenuLink(QStringLiteral("Konec3"));
    EXPECT_TRUE(shell().urls.isEmpty());
}

TEST_F(LinksTest, MailAndUpdateAddresses) {
    EXPECT_EQ(Links::feedbackMail().scheme(), QStringLiteral("mailto"));
    // The mail path is the contact address itself. The subject is read from the query fully
    // decoded, so its spaces are compared as plain spaces.
    EXPECT_EQ(Links::feedbackMail().path(), Links::contactMail());
    EXPECT_EQ(Links::feedbackMail().query(QUrl::FullyDecoded),
              QStringLiteral("subject=Tessaro Application Comment"));
    EXPECT_EQ(Links::versionFile().path(), QStringLiteral("/aktualizace.txt"));
    EXPECT_EQ(Links::setupProgram().path(), QStringLiteral("/other/TessaroSetup.exe"));
    EXPECT_TRUE(Links::productHomePage().isValid());
}

} // namespace
