#pragma once

#include "common/Language.h"

#include <QString>
#include <QUrl>
#include <span>

class QWidget;

// Addresses the program opens, kept as settings in one place: the product's
// and the maker's web hosts, the contact mail address, the vendor pages of
// the main window's link menu, and the help file of each language.
namespace Links {

// Settings.ini section and keys of the two hosts, as addresses such as
// "http://updates.example.org" or "updates.example.org:8080" (plain HTTP
// when no scheme is given); missing or empty, the .example placeholders.
constexpr const char* kServersSection = "Servers";
constexpr const char* kWebHostKey = "WebHost";
constexpr const char* kDownloadHostKey = "DownloadHost";

// The product's web host: home pages and the published version text.
QString productHost();
// The maker's web host: the setup program.
QString makerHost();
// Whether an address can reach a server: HTTP(S) with a host that is not
// under the reserved .example or .invalid domains.
bool isRealServer(const QUrl& url);
QString contactMail();

// A link item of the main window's menu and the page it opens.
struct MenuLink {
    const char* menuItem; // objectName of the menu item
    const char* url;
};
// ExportdoPDF1, OvladaeIntel1, OvladaeVIA1, OvladaenVidia1, OvladaeASPI1,
// GrafickkartyATI1, WindowsUpdate1.
std::span<const MenuLink> menuLinks();
// The page of a link item; empty for another name.
QUrl menuLink(const QString& menuItem);

// The home page of a language: the product host and "/czech/", "/dutch/" ...
QUrl homePage(Language language);
// The product's home page without a language.
QUrl productHomePage();
// "mailto:" with the contact address and the comment subject.
QUrl feedbackMail();
// The version text and the setup program of the update check.
QUrl versionFile();
QUrl setupProgram();

// "Help_CZ.chm" for Czech, "Help_EN.chm" for the other languages.
QString helpFileName(Language language);
// The help file in ProgramFolder.
QString helpFile(Language language);

// Hand a page or the help file to the desktop shell; when the desktop
// cannot open it, the user is told what is missing (parent owns the box).
void openMenuLink(QWidget* parent, const QString& menuItem);
void openHomePage(QWidget* parent, Language language);
void openHelp(QWidget* parent, Language language);

} // namespace Links
