// The main window's menu commands: ending the program, the printed owner
// list, the hardware list import, the web links and the help.
#include "record/TFormHlavni.h"

#include "common/AppExit.h"
#include "common/Language.h"
#include "record/MainWindowTexts.h"
#include "record/RecordLoader.h"
#include "record/RecordSave.h"
#include "record/report/OwnerListPrint.h"
#include "widgets/Links.h"

#include <QAction>

namespace {

// The held texts of a table's keys, as the latest translation pass read them.
QHash<QString, QString> heldTexts(TextTable table) {
    // Only the keys of the table are used; each key's text comes from the window's current
    // translation. A key listed twice keeps a single entry, because insert replaces the earlier
    // value.
    QHash<QString, QString> texts;
    for (const TextEntry& entry : table) {
        const QString key = QString::fromLatin1(entry.key);
        texts.insert(key, MainWindowTexts::text(key));
    }
    return texts;
}

} // namespace

// Each menu action's triggered signal is wired to the handler named after it. Connections add up,
// so calling this a second time would run every handler twice per click.
void TFormHlavni::connectMenu() {
    connect(Konec3, &QAction::triggered, this, &TFormHlavni::Konec3Click);
    connect(TiskSeznamu, &QAction::triggered, this, &TFormHlavni::TiskSeznamuClick);
    connect(Importovatdetekovandata1, &QAction::triggered, this, &TFormHlavni::Importovatdetekovandata1Click);
    connect(ExportdoPDF1, &QAction::triggered, this, &TFormHlavni::ExportdoPDF1Click);
    connect(OvladaeIntel1, &QAction::triggered, this, &TFormHlavni::OvladaeIntel1Click);
    connect(OvladaeVIA1, &QAction::triggered, this, &TFormHlavni::OvladaeVIA1Click);
    connect(OvladaenVidia1, &QAction::triggered, this, &TFormHlavni::OvladaenVidia1Click);
    connect(OvladaeASPI1, &QAction::triggered, this, &TFormHlavni::OvladaeASPI1Click);
    connect(GrafickkartyATI1, &QAction::triggered, this, &TFormHlavni::GrafickkartyATI1Click);
    connect(WindowsUpdate1, &QAction::triggered, this, &TFormHlavni::WindowsUpdate1Click);
    connect(Tematanpovdy1, &QAction::triggered, this, &TFormHlavni::Tematanpovdy1Click);
    connect(Domovskstrnka1, &QAction::triggered, this, &TFormHlavni::Domovskstrnka1Click);
}

// Enabled only with an opened owner, so nothing is unsaved: no close
// question. The program's exit path frees the window.
void TFormHlavni::Konec3Click() {
    AppExit::terminate();
}

void TFormHlavni::TiskSeznamuClick() {
    // The printed list takes the record from the window's inputs as they stand now, through
    // RecordSave::gather. The language is the one in use at the moment of the click.
    OwnerListPrint::run(this, RecordSave::gather(*this), MainWindowTexts::exportTexts(), currentLanguage());
}

void TFormHlavni::Importovatdetekovandata1Click() {
    // The importer gets the window as its parent, a callback that loads the imported hardware list
    // into this window through RecordLoader, and the current texts for its own keys. The callback
    // captures this window, which also owns m_importer.
    m_importer.run(
        this, [this](const HardwareList::Import& imported) { RecordLoader::applyImport(*this, imported); },
        heldTexts(HardwareListImporter::texts()));
}

void TFormHlavni::ExportdoPDF1Click() {
    // Each web link command passes its action's object name as the key for Links. Renaming an
    // action in the form means changing the matching string here.
    Links::openMenuLink(this, QStringLiteral("ExportdoPDF1"));
}
void TFormHlavni::OvladaeIntel1Click() {
    Links::openMenuLink(this, QStringLiteral("OvladaeIntel1"));
}
void TFormHlavni::OvladaeVIA1Click() {
    Links::openMenuLink(this, QStringLiteral("OvladaeVIA1"));
}
void TFormHlavni::OvladaenVidia1Click() {
    Links::openMenuLink(this, QStringLiteral("OvladaenVidia1"));
}
void TFormHlavni::OvladaeASPI1Click() {
    Links::openMenuLink(this, QStringLiteral("OvladaeASPI1"));
}
void TFormHlavni::GrafickkartyATI1Click() {
    Links::openMenuLink(this, QStringLiteral("GrafickkartyATI1"));
}
void TFormHlavni::WindowsUpdate1Click() {
    Links::openMenuLink(this, QStringLiteral("WindowsUpdate1"));
}

void TFormHlavni::Tematanpovdy1Click() {
    // The help opened follows the language in use when the item is clicked.
    Links::openHelp(this, currentLanguage());
}

void TFormHlavni::Domovskstrnka1Click() {
    Links::openHomePage(this, currentLanguage());
}
