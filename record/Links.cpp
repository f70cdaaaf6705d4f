/*
 * Holds the product's fixed hosts, contact address and a table of menu items to outside pages.
 * Builds the product's URLs and the help file's path, and hands them to ShellService to open.
 */
#include "record/Links.h"

#include "common/Folders.h"
#include "common/ShellService.h"

#include <iterator>

namespace {

// Placeholders under the reserved .example domain until the real hosts and
// address are set.
const char* const kProductHost = "https://www.tessaro.example";
const char* const kMakerHost = "https://download.tessaro.example";
const char* const kContactMail = "tessaro@tessaro.example";

// Keyed by the menu item's object name; menuLinks exposes it as a span over the array.
const Links::MenuLink kMenuLinks[] = {
    {"ExportdoPDF1", "https://www.cups-pdf.de/"},
    {"OvladaeIntel1", "https://www.intel.com/content/www/us/en/download-center/home.html"},
    {"OvladaeVIA1", "https://www.viatech.com/en/support/drivers/"},
    {"OvladaenVidia1", "https://www.nvidia.com/Download/index.aspx"},
    {"OvladaeASPI1", "https://www.adaptec.com/en-us/downloads/"},
    {"GrafickkartyATI1", "https://www.amd.com/en/support"},
    {"WindowsUpdate1", "https://windowsupdate.microsoft.com/"},
};

} // namespace

namespace Links {

QString productHost() {
    return QString::fromLatin1(kProductHost);
}
QString makerHost() {
    return QString::fromLatin1(kMakerHost);
}
QString contactMail() {
    return QString::fromLatin1(kContactMail);
}

std::span<const MenuLink> menuLinks() {
    return std::span<const MenuLink>(std::begin(kMenuLinks), std::end(kMenuLinks));
}

// Searches the table in order; an unknown item gives an empty QUrl, which openMenuLink skips as
// invalid.
QUrl menuLink(const QString& menuItem) {
    for (const MenuLink& link : kMenuLinks)
        if (menuItem == QLatin1String(link.menuItem))
            return QUrl(QString::fromLatin1(link.url));
    return QUrl();
}

// The path is the lowercased languageName between slashes after the product host.
QUrl homePage(Language language) {
    return QUrl(productHost() + QLatin1Char('/') + languageName(language).toLower() + QLatin1Char('/'));
}

QUrl productHomePage() {
    return QUrl(productHost() + QLatin1Char('/'));
}

QUrl feedbackMail() {
    // The subject is appended as it stands in the mailto query.
    return QUrl(QStringLiteral("mailto:") + contactMail() +
                QStringLiteral("?subject=Tessaro Application Comment"));
}

QUrl versionFile() {
    return QUrl(productHost() + QStringLiteral("/aktualizace.txt"));
}
QUrl setupProgram() {
    return QUrl(makerHost() + QStringLiteral("/other/TessaroSetup.exe"));
}

// Czech gets its own help file; every other language shares the other one.
QString helpFileName(Language language) {
    return language == Language::Czech ? QStringLiteral("Help_CZ.chm") : QStringLiteral("Help_EN.chm");
}

QString helpFile(Language language) {
    // Joined to the program folder without a separator added here.
    return Folders::programFolder() + helpFileName(language);
}

void openMenuLink(const QString& menuItem) {
    const QUrl url = menuLink(menuItem);
    if (url.isValid())
        ShellService::instance().openUrl(url);
}

void openHomePage(Language language) {
    ShellService::instance().openUrl(homePage(language));
}

void openHelp(Language language) {
    ShellService::instance().openFile(helpFile(language));
}

} // namespace Links
