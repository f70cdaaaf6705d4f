/*
 * Holds the table of stored-file failure texts and builds each failure against it, with the file
 * or folder first. Failure::message() puts the cause of a system error into a text's %2 when the
 * text has one. notWritten without an error fills that %2 itself with a no-cause phrase.
 * recordUnusable fills it with what it finds at the record's name, preferring that over the error
 * met. The two texts for a file changed on disk are plain strings read straight from the table.
 */
#include "common/FileMessages.h"

#include "common/ErrorTexts.h"
#include "common/FileNameCodec.h"
#include "common/TextTableRegistry.h"

#include <QDir>
#include <cerrno>
#include <sys/stat.h>

namespace {

// A failure's cause is told once: by ErrorCause where the system gave an
// error, in the place a text keeps for it ("%2") or as a sentence after it.
const TextEntry kTexts[] = {
    {"Dialogs", FileMessages::NotWritten.key(), "Soubor \"%1\" nelze uložit: %2. Soubor zůstal tak, jak byl.",
     "", TextProperty::Held},
    // In the place of the cause where the system gave none.
    {"Dialogs", "FileNotWrittenNoCause", "systém neuvedl důvod, disk je možná plný", "", TextProperty::Held},
    {"Dialogs", FileMessages::NotReadNotWritten.key(),
     "Soubor \"%1\" nelze přečíst, proto do něj nebylo nic zapsáno, aby se jeho obsah neztratil.", "",
     TextProperty::Held},
    {"Dialogs", FileMessages::NotReadViewOnly.key(),
     "Soubor \"%1\" nelze přečíst. Okno je otevřeno bez možnosti ukládat změny, aby se obsah souboru "
     "nepřepsal.",
     "", TextProperty::Held},
    {"Dialogs", FileMessages::NotDeleted.key(), "Soubor \"%1\" nelze smazat.", "", TextProperty::Held},
    {"Dialogs", "FileChangedOnDisk",
     "Uložené údaje tohoto okna se od jeho otevření změnily, například v jiném spuštěném programu Tessaro. "
     "Pokud kliknete na \"Ano\", tyto změny se přepíší údaji z okna; pokud kliknete na \"Ne\", nic se "
     "neuloží a zadané údaje zůstanou v okně.",
     "", TextProperty::Held},
    {"Dialogs", "FileChangedOnDiskTitle", "Údaje byly mezitím změněny", "", TextProperty::Held},
    {"Dialogs", FileMessages::NotDeletedNoSpace.key(),
     "Soubor \"%1\" nelze smazat: %2. Mazání potřebuje na disku trochu místa pro záznam o změně. Soubor "
     "zůstal tak, jak byl.",
     "", TextProperty::Held},
    {"Dialogs", FileMessages::FolderNotDeleted.key(), "Složku \"%1\" nelze smazat.", "", TextProperty::Held},
    {"Dialogs", FileMessages::FolderNotMade.key(), "Složku \"%1\" nelze vytvořit.", "", TextProperty::Held},
    {"Dialogs", FileMessages::SaveRecordUnusable.key(),
     "Záznam programu o přerušeném ukládání \"%1\" nelze použít: %2. Program ho nechává na místě i se "
     "soubory ve stejné složce a dokud tam bude, žádnou změnu neuloží. Přesuňte tuto složku mimo složky "
     "programu, zkontrolujte naposledy měněné údaje a případně obnovte zálohu.",
     "", TextProperty::Held},
    // What is wrong with a record that the system read without an error.
    {"Dialogs", "RecordDamaged", "jeho obsah je poškozený", "", TextProperty::Held},
};

// Only the path is passed, so a nonzero error's cause goes into the text's %2 if it has one, and
// otherwise becomes a sentence after it.
Failure failure(FailureKind kind, const QString& path, int error = 0) {
    return Failure(kTexts, kind, {path}, error);
}

QString text(const char* key) {
    return tableText(kTexts, key);
}

} // namespace

namespace FileMessages {

Failure notWritten(const QString& path, int error) {
    if (error == 0)
        return Failure(kTexts, NotWritten, {path, text("FileNotWrittenNoCause")});
    return failure(NotWritten, path, error);
}

Failure notWritten(const QString& path) {
    return notWritten(path, 0);
}

Failure notReadNotWritten(const QString& path) {
    return failure(NotReadNotWritten, path);
}

Failure notReadViewOnly(const QString& path) {
    return failure(NotReadViewOnly, path);
}

Failure folderNotMade(const QString& folder, int error) {
    return failure(FolderNotMade, folder, error);
}

Failure notDeleted(const QString& path) {
    return failure(NotDeleted, path);
}

Failure notDeleted(const QString& path, int error) {
    // ENOSPC and EDQUOT choose the text that says deleting needs room, and their cause fills its
    // %2. Any other error, such as EBUSY, keeps the plain text, which has no %2, so its cause
    // follows as a sentence.
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return failure(NotDeletedNoSpace, path, error);
    default:
        return failure(NotDeleted, path, error);
    }
}

Failure folderNotDeleted(const QString& folder, int error) {
    return failure(FolderNotDeleted, folder, error);
}

// The reason is appended after the given args, so it lands in the next placeholder of kind's text:
// %2 when args holds just the record.
Failure recordUnusable(TextTable table, FailureKind kind, QStringList args, int error) {
    // Shown as a technician would type it.
    if (!args.isEmpty())
        args.first() = QDir::cleanPath(args.first());
    // What stands at the record's name tells more than the error its
    // reading met (ELOOP, EISDIR): it is looked at, never followed.
    struct stat st;
    // lstat looks at the name itself, so a link is reported as a link and not as whatever it
    // points to. A regular file, or a name lstat cannot reach, goes on to the error below.
    if (!args.isEmpty() && ::lstat(FileNameCodec::encode(args.first()).constData(), &st) == 0 &&
        !S_ISREG(st.st_mode)) {
        // Anything that is neither a link nor a folder (a socket, a pipe, a device) is reported as
        // special.
        args.append(ErrorTexts::text(S_ISLNK(st.st_mode)   ? "LockIsLink"
                                     : S_ISDIR(st.st_mode) ? "LockIsFolder"
                                                           : "LockIsSpecial"));
        // No system error is kept here, so the reason phrase is the only cause the message tells.
        return Failure(table, kind, std::move(args));
    }
    // A regular file whose reading failed: the error's cause fills the text's place after args.
    if (error != 0)
        return Failure(table, kind, std::move(args), error);
    // Reached only for a regular file read without error, or a name lstat could not reach with
    // error 0.
    args.append(text("RecordDamaged"));
    return Failure(table, kind, std::move(args));
}

// With the record as the only value, the reason fills SaveRecordUnusable's %2.
Failure saveRecordUnusable(const QString& record, int error) {
    return recordUnusable(kTexts, SaveRecordUnusable, {record}, error);
}

// Plain texts, not failures: a question and its title, with no values to fill.
QString changedOnDisk() {
    return text("FileChangedOnDisk");
}

QString changedOnDiskTitle() {
    return text("FileChangedOnDiskTitle");
}

TextTable texts() {
    return kTexts;
}

// Static registration under "FileMessages", done before main() runs, like the other text tables.
static const TextTableRegistry::Registration registration("FileMessages", &FileMessages::texts);

} // namespace FileMessages
