#include "common/FileMessages.h"
#include "common/TextTableRegistry.h"

#include <cerrno>

namespace {

const TextEntry kTexts[] = {
    {"Dialogs", "FileNotWritten",
     "Soubor \"%1\" nelze uložit, disk je možná plný. Soubor zůstal tak, jak byl.", "", TextProperty::Held},
    {"Dialogs", "FileNotReadNotWritten",
     "Soubor \"%1\" nelze přečíst, proto do něj nebylo nic zapsáno, aby se jeho obsah neztratil.", "",
     TextProperty::Held},
    {"Dialogs", "FileNotReadViewOnly",
     "Soubor \"%1\" nelze přečíst. Okno je otevřeno bez možnosti ukládat změny, aby se obsah souboru "
     "nepřepsal.",
     "", TextProperty::Held},
    {"Dialogs", "FileNotDeleted", "Soubor \"%1\" nelze smazat.", "", TextProperty::Held},
    {"Dialogs", "FileChangedOnDisk",
     "Uložené údaje tohoto okna se od jeho otevření změnily, například v jiném spuštěném programu Tessaro. "
     "Pokud kliknete na \"Ano\", tyto změny se přepíší údaji z okna; pokud kliknete na \"Ne\", nic se "
     "neuloží a zadané údaje zůstanou v okně.",
     "", TextProperty::Held},
    {"Dialogs", "FileChangedOnDiskTitle", "Údaje byly mezitím změněny", "", TextProperty::Held},
    {"Dialogs", "FileNotWritable",
     "Soubor \"%1\" nelze uložit, do složky nebo souboru nelze zapisovat (chybí oprávnění nebo je disk jen "
     "pro "
     "čtení). Soubor zůstal tak, jak byl.",
     "", TextProperty::Held},
    {"Dialogs", "FileNotDeletedNoSpace",
     "Soubor \"%1\" nelze smazat: mazání potřebuje na disku trochu volného místa a disk je možná plný. "
     "Soubor zůstal tak, jak byl.",
     "", TextProperty::Held},
};

QString message(int index, const QString& path) {
    const TextEntry& entry = kTexts[index];
    // The path goes in last, so a "%" in it is never taken for a marker.
    const QString text = entryText(entry);
    return text.contains(QLatin1String("%1")) ? text.arg(path) : text + QLatin1Char(' ') + path;
}

} // namespace

namespace FileMessages {

QString notWritten(const QString& path) {
    return message(0, path);
}

QString notWritten(const QString& path, int error) {
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
        return message(6, path);
    default:
        return notWritten(path);
    }
}

QString notReadNotWritten(const QString& path) {
    return message(1, path);
}

QString notReadViewOnly(const QString& path) {
    return message(2, path);
}

QString notDeleted(const QString& path) {
    return message(3, path);
}

QString notDeleted(const QString& path, int error) {
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
        return notDeleted(path);
    default:
        return message(7, path);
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
