/*
 * Builds the program's web, mail, download and help addresses and opens them through DesktopOpen.
 * Both hosts come from Settings.ini via hostSetting, which falls back to a built-in default and
 * normalises the text the user wrote. Menu items map to fixed addresses by object name.
 * isRealServer tells whether a URL could reach an actual server. Help files are picked by language
 * and looked for in the program folder.
 */
#include "widgets/Links.h"

#include "common/Folders.h"
#include "common/Settings.h"
#include "widgets/DesktopOpen.h"

#include <iterator>

namespace {

// Placeholders under the reserved .example domain until the real hosts and
// address are set; the hosts can be set in Settings.ini.
const char* const kProductHost = "https://www.tessaro.example";
const char* const kMakerHost = "https://download.tessaro.example";
const char* const kContactMail = "tessaro@tessaro.example";

// A host as the user may write it: "http://host:8080/path/", "host" ...;
// without a scheme it is plain HTTP. No trailing separator.
QString hostSetting(const char* key, const char* placeholder) {
    // A value that is missing, or blank once trimmed, falls back to the built-in host.
    QString value = Settings::readString(QLatin1String(Links::kServersSection), QLatin1String(key),
                                         QString::fromLatin1(placeholder))
                        .trimmed();
    if (value.isEmpty())
        value = QString::fromLatin1(placeholder);
    if (!value.contains(QLatin1String("://")))
        value.prepend(QLatin1String("http://"));
    while (value.endsWith(QLatin1Char('/')))
        value.chop(1);
    return value;
}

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
    return hostSetting(kWebHostKey, kProductHost);
}
QString makerHost() {
    return hostSetting(kDownloadHostKey, kMakerHost);
}

// Only a valid http or https URL with a host can qualify, and not one named by the reserved
// domains below.
bool isRealServer(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    const QString host = url.host().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        host.isEmpty())
        return false;
    // Names under the reserved domains never reach a server.
    for (const char* reserved : {"example", "invalid"}) {
        const QString name = QLatin1String(reserved);
        if (host == name || host.endsWith(QLatin1Char('.') + name))
            return false;
    }
    return true;
}
QString contactMail() {
    return QString::fromLatin1(kContactMail);
}

std::span<const MenuLink> menuLinks() {
    return std::span<const MenuLink>(std::begin(kMenuLinks), std::end(kMenuLinks));
}

// Item names must match exactly; an unknown item gives an empty, invalid QUrl.
QUrl menuLink(const QString& menuItem) {
    for (const MenuLink& link : kMenuLinks)
        if (menuItem == QLatin1String(link.menuItem))
            return QUrl(QString::fromLatin1(link.url));
    return QUrl();
}

QUrl homePage(Language language) {
    // The host, then the language's name in lower case, between slashes.
    return QUrl(productHost() + QLatin1Char('/') + languageName(language).toLower() + QLatin1Char('/'));
}

QUrl productHomePage() {
    return QUrl(productHost() + QLatin1Char('/'));
}

QUrl feedbackMail() {
    return QUrl(QStringLiteral("mailto:") + contactMail() +
                QStringLiteral("?subject=Tessaro Application Comment"));
}

QUrl versionFile() {
    return QUrl(productHost() + QStringLiteral("/aktualizace.txt"));
}
QUrl setupProgram() {
    return QUrl(makerHost() + QStringLiteral("/other/TessaroSetup.exe"));
}

QString helpFileName(Language language) {
    // Czech gets the Czech help file, and every other language gets the English one.
    return language == Language::Czech ? QStringLiteral("Help_CZ.chm") : QStringLiteral("Help_EN.chm");
}

QString helpFile(Language language) {
    // The folder and file name are joined with no separator added between them.
    return Folders::programFolder() + helpFileName(language);
}

void openMenuLink(QWidget* parent, const QString& menuItem) {
    const QUrl url = menuLink(menuItem);
    // An unknown menu item opens nothing and shows no warning.
    if (url.isValid())
        DesktopOpen::openUrl(parent, url);
}

void openHomePage(QWidget* parent, Language language) {
    DesktopOpen::openUrl(parent, homePage(language));
}

void openHelp(QWidget* parent, Language language) {
    DesktopOpen::openHelp(parent, helpFile(language));
}

} // namespace Links
