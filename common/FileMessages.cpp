#include "common/FileMessages.h"
#include "common/TextTableRegistry.h"

#include <cerrno>

namespace {

const TextEntry kTexts[] = {
    {"Dialogs", FileMessages::NotWritten.key(),
     "Soubor \"%1\" nelze uložit, disk je možná plný. Soubor zůstal tak, jak byl.", "", TextProperty::Held},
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
    {"Dialogs", FileMessages::NotWritable.key(),
     "Soubor \"%1\" nelze uložit, do složky nebo souboru nelze zapisovat (chybí oprávnění nebo je disk jen "
     "pro "
     "čtení). Soubor zůstal tak, jak byl.",
     "", TextProperty::Held},
    {"Dialogs", FileMessages::NotDeletedNoSpace.key(),
     "Soubor \"%1\" nelze smazat: mazání potřebuje na disku trochu volného místa a disk je možná plný. "
     "Soubor zůstal tak, jak byl.",
     "", TextProperty::Held},
    {"Dialogs", FileMessages::NotWrittenBecause.key(),
     "Soubor \"%1\" nelze uložit: %2. Soubor zůstal tak, jak byl.", "", TextProperty::Held},
    {"Dialogs", FileMessages::FolderNotMade.key(), "Složku \"%1\" nelze vytvořit.", "", TextProperty::Held},
};

Failure failure(FailureKind kind, const QString& path, int error = 0) {
    return Failure(kTexts, kind, {path}, error);
}

} // namespace

namespace FileMessages {

Failure notWritten(const QString& path) {
    return failure(NotWritten, path);
}

Failure notWritten(const QString& path, int error) {
    switch (error) {
    case 0:
    case ENOSPC:
    case EDQUOT:
        return failure(NotWritten, path, error);
    case EACCES:
    case EPERM:
    case EROFS:
        return failure(NotWritable, path, error);
    default:
        // Neither texts above fits: the cause alone says it.
        return failure(NotWrittenBecause, path, error);
    }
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
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return failure(NotDeletedNoSpace, path, error);
    default:
        return failure(NotDeleted, path, error);
    }
}

QString changedOnDisk() {
    return entryText(kTexts[4]);
}

QString changedOnDiskTitle() {
    return entryText(kTexts[5]);
}

TextTable texts() {
    return kTexts;
}

static const TextTableRegistry::Registration registration("FileMessages", &FileMessages::texts);

} // namespace FileMessages
