/*
 * Runs the hardware list import command: an open dialog, a read of the chosen file, a format
 * check, then the caller's apply callback and a closing message. Each message text is looked up in
 * the caller's hash through keptText against kTexts. The same table is registered with
 * TextTableRegistry under the importer's name.
 */
#include "record/import/HardwareListImporter.h"

#include "common/TextTableRegistry.h"
#include "core/record/HardwareList.h"
#include "widgets/DialogService.h"
#include "widgets/MessageService.h"

#include <iterator>

namespace {

constexpr TextProperty H = TextProperty::Held;

// The defaults, all in section Dialogs. texts() hands out this same array, so the keys run() asks
// for and the keys it registers stay one list.
const TextEntry kTexts[] = {
    {"Dialogs", "ImportDetectedData", "Importovat detekovaná data", "", H},
    {"Dialogs", "MaskDetectedData", "Soubor aplikace Tessaro Detect (*.det)|*.det", "", H},
    {"Dialogs", "BadVersion",
     "Verze exportovaného souboru nesouhlasí s verzí programu. Musíte použít stejnou verzi programu Tessaro "
     "a "
     "Tessaro Detect.",
     "", H},
    {"Dialogs", "BadVersionTitle", "Nesouhlasí verze", "", H},
    {"Dialogs", "ImportedData1", "Položky byly importovány.", "", H},
    {"Dialogs", "ImportedData2",
     "Nezapomeňte zvolit typ operačního systému, typ počítače a jméno a verzi ovladačů čipové sady.", "", H},
    {"Dialogs", "ImportedData3",
     "Po nastavení a vyplnění všech potřebných údajů stiskněte tlačítko \"Přidat\".", "", H},
    {"Dialogs", "ImportedDataTitle", "Import byl dokončen", "", H},
};

QString text(const QHash<QString, QString>& texts, const char* key) {
    return keptText(texts, kTexts, key);
}

} // namespace

TextTable HardwareListImporter::texts() {
    return TextTable(std::begin(kTexts), std::end(kTexts));
}

// A file-scope object, built during static initialisation of this file. It names this importer's
// text table under "HardwareListImporter".
static const TextTableRegistry::Registration registration("HardwareListImporter",
                                                          &HardwareListImporter::texts);

bool HardwareListImporter::run(QWidget* parent, const Apply& apply, const QHash<QString, QString>& texts) {
    // Either the window's dialog or the importer's own. Title and filter are set again on every
    // run, while selectedFile keeps the last chosen path for later runs.
    FileDialogRequest& request = dialog();
    request.title = text(texts, "ImportDetectedData");
    request.filter = qtFilter(text(texts, "MaskDetectedData"));
    const QString path = DialogService::instance().openFile(parent, request);
    // An empty path (no file chosen) ends the run before selectedFile is touched, so the earlier
    // choice stays.
    if (path.isEmpty())
        return false;
    request.selectedFile = path;

    const Result<HardwareList::Import> read = HardwareList::readFile(path);
    // A read failure is shown and apply is never called, so the window keeps its values.
    if (!read) {
        showFailure(parent, read.failure());
        return false;
    }
    const HardwareList::Import& imported = *read;
    // A file that reads but is not accepted gets the version message instead; nothing is applied
    // either.
    if (!imported.accepted) {
        showMessage(parent, text(texts, "BadVersionTitle"), text(texts, "BadVersion"), QMessageBox::Critical,
                    QMessageBox::Ok);
        return false;
    }
    apply(imported);

    // The message is ImportedData1, a line break, ImportedData2, a blank line, then ImportedData3.
    const QString cr(QLatin1Char('\r'));
    showMessage(parent, text(texts, "ImportedDataTitle"),
                text(texts, "ImportedData1") + cr + text(texts, "ImportedData2") + cr + cr +
                    text(texts, "ImportedData3"),
                QMessageBox::Information, QMessageBox::Ok);
    return true;
}
