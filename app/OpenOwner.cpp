#include "app/OpenOwner.h"

#include "app/TFormStart.h"
#include "common/Clock.h"
#include "common/Folders.h"
#include "common/LanguageFile.h"
#include "common/TextTableRegistry.h"
#include "core/details/WarrantyDates.h"
#include "core/record/OwnerFingerprint.h"
#include "core/record/OwnerRecord.h"
#include "core/record/RecordReader.h"
#include "record/TFormHlavni.h"
#include "widgets/DialogService.h"
#include "widgets/MessageService.h"

#include <QFileInfo>

namespace {

const TextEntry kTexts[] = {
    {"Dialogs", "OwnerListNameNotUsableTitle", "Majitele nelze otevřít", "", TextProperty::Held},
    {"Dialogs", "OwnerListNameNotUsable",
     "Soubor majitele obsahuje jméno, které nelze použít jako začátek názvu souboru: nesmí být prázdné, "
     "nesmí obsahovat znaky \\ / : ani zalomení řádku, nesmí se skládat jen z teček a nesmí být příliš "
     "dlouhé. Majitel nebyl otevřen.",
     "", TextProperty::Held},
    {"Dialogs", "BuildDateNotValidTitle", "Neplatné datum sestavení", "", TextProperty::Held},
    {"Dialogs", "BuildDateNotValid",
     "Uložené datum sestavení PC není platné datum, majitel byl proto otevřen bez data sestavení:", "",
     TextProperty::Held},
    {"Dialogs", "WarrantyDatesNotValidTitle", "Neplatná data záruky", "", TextProperty::Held},
    {"Dialogs", "WarrantyDatesNotValid",
     "Uložená data záruky nejsou platná data, majitel byl proto otevřen bez záruky těchto součástí:", "",
     TextProperty::Held},
};

QString text(const char* key) {
    return tableText(kTexts, key);
}

void warn(QWidget* parent, const char* titleKey, const char* textKey, const QString& detail) {
    const QString title = text(titleKey);
    showMessage(parent, title, text(textKey) + QLatin1Char('\r') + detail, QMessageBox::Warning,
                QMessageBox::Ok);
}

} // namespace

namespace OpenOwner {

TextTable texts() {
    return kTexts;
}

static const TextTableRegistry::Registration registration("OpenOwner", &OpenOwner::texts);

void showWarrantyStatus(TFormHlavni& main, const QString& owner, QWidget* messageParent) {
    // The warranty window's upkeep of the settings files comes first; when
    // it fails, no date is read and no slot shows a status.
    WarrantyDates dates;
    if (reportErrors(messageParent, [&owner] { return eraseUnusedWarrantySections(owner); })) {
        // A slot without valid dates goes without a status; the owner
        // still opens, as with an invalid build date.
        dates = readWarrantyDates(owner, MalformedDates::Skip);
        QStringList files;
        for (const int slot : dates.skipped)
            files.append(*OwnerRecord::dataPath(owner, componentSlots()[slot].warrantyFile()));
        if (!files.isEmpty())
            warn(messageParent, "WarrantyDatesNotValidTitle", "WarrantyDatesNotValid",
                 files.join(QLatin1Char('\r')));
    }
    const QDate today = Clock::today();
    const auto& table = componentSlots();
    for (size_t i = 0; i < table.size(); ++i)
        main.showWarrantyStatus(table[i], dates.status(int(i), today));
}

void run(TFormStart& start, TFormHlavni& main) {
    reportErrors(&start, [&start, &main]() -> Status {
        // Both folders afresh: an unusable base is refused before anything else.
        const QString documents = Folders::documentsFolder();
        Folders::dataFolder();

        main.beginOwnerSelection(documents, start.selectOwnerTitle(), qtFilter(start.ownerFileMask()));
        const QString chosen = main.chooseOwnerFile();
        if (chosen.isEmpty())
            return {};

        // Whatever folder the file was picked in, it is read from DocumentsFolder.
        const QString listFile = documents + QFileInfo(chosen).fileName();
        const Result<QString> named = RecordReader::ownerName(listFile);
        if (!named)
            return named.failure();
        const QString& owner = *named;
        // The name would be the start of every file name of the record:
        // a name that could leave the folder is refused before anything is read.
        if (!OwnerRecord::isSafeName(owner)) {
            warn(&start, "OwnerListNameNotUsableTitle", "OwnerListNameNotUsable", listFile);
            return {};
        }
        main.showOwnerName(owner, start.openedOwnerCaption());

        // The fingerprint and the controls come from the same single read
        // of the files: any change made after it is noticed at the next save.
        const Result<OwnerFingerprint::Taken> taken = OwnerFingerprint::takeWithFiles(owner);
        if (!taken)
            return taken.failure();
        main.rememberLoadedOwner(owner, taken->digest);
        const Result<OwnerRecordValue> record = RecordReader::read(owner, taken->files);
        if (!record)
            return record.failure();
        const OwnerRecordForm::Filled loaded = main.showStoredRecord(*record);
        if (loaded.invalidBuildDate)
            warn(&start, "BuildDateNotValidTitle", "BuildDateNotValid", *loaded.invalidBuildDate);

        main.finishOwnerOpening();
        showWarrantyStatus(main, owner, &start);

        main.show();
        start.hide();
        main.repaint();
        return {};
    });
}

} // namespace OpenOwner
