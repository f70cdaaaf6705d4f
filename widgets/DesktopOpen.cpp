/*
 * Opens pages, help files and other files through ShellService and turns each failure into a
 * warning box. The four texts are Held entries in the Dialogs section, filled with the URL or path
 * in place of "%1". openUrl goes straight to the shell. openHelp first checks that the file
 * exists, and openFile leaves that check to the shell. The table is registered by name at static
 * initialisation, so the text-table registry can find it.
 */
#include "widgets/DesktopOpen.h"

#include "common/MessageText.h"
#include "common/TextTableRegistry.h"
#include "widgets/MessageService.h"
#include "widgets/ShellService.h"

#include <QFileInfo>

namespace {

// clang-format off
const TextEntry kTexts[] = {
    {"Dialogs", "LinkNotOpened", "Odkaz %1 se nepodařilo otevřít. V systému chybí program, který jej otevře: webový prohlížeč (nebo poštovní program) a příkaz xdg-open z balíčku xdg-utils.", "", TextProperty::Held},
    {"Dialogs", "HelpFileMissing", "Soubor nápovědy %1 nebyl nalezen.", "", TextProperty::Held},
    {"Dialogs", "HelpNotOpened", "Nápovědu %1 se nepodařilo otevřít. V systému chybí prohlížeč souborů CHM (například xchm) nebo příkaz xdg-open z balíčku xdg-utils.", "", TextProperty::Held},
    {"Dialogs", "FileNotOpened", "Soubor %1 se nepodařilo otevřít. V systému chybí program, který jej otevře, nebo příkaz xdg-open z balíčku xdg-utils.", "", TextProperty::Held},
};
// clang-format on

void warn(QWidget* parent, const char* key, const QString& what) {
    // MessageText::fill puts the page or path in place of "%1" in the text looked up under key.
    const QString text = MessageText::fill(tableText(kTexts, key), {what});
    showMessage(parent, applicationTitle(), text, QMessageBox::Warning, QMessageBox::Ok);
}

bool openLocal(QWidget* parent, const QString& path, const char* missingKey, const char* notOpenedKey) {
    // The existence check runs only when a missing-file key is given; openFile passes nullptr, so
    // it skips the check.
    if (missingKey && !QFileInfo(path).isFile()) {
        warn(parent, missingKey, path);
        return false;
    }
    if (!ShellService::instance().openFile(path)) {
        warn(parent, notOpenedKey, path);
        return false;
    }
    return true;
}

} // namespace

namespace DesktopOpen {

TextTable texts() {
    return kTexts;
}

bool openUrl(QWidget* parent, const QUrl& url) {
    if (ShellService::instance().openUrl(url))
        return true;
    warn(parent, "LinkNotOpened", url.toDisplayString());
    return false;
}

bool openHelp(QWidget* parent, const QString& path) {
    return openLocal(parent, path, "HelpFileMissing", "HelpNotOpened");
}

bool openFile(QWidget* parent, const QString& path) {
    return openLocal(parent, path, nullptr, "FileNotOpened");
}

} // namespace DesktopOpen

// Registers the table under "DesktopOpen" during static initialisation, before main runs.
static const TextTableRegistry::Registration registration("DesktopOpen", &DesktopOpen::texts);
