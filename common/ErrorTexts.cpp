#include "common/ErrorTexts.h"
#include "common/TextTableRegistry.h"

namespace {

const TextEntry kTexts[] = {
    {"Dialogs", "ErrorFileNotRead", "Soubor \"%1\" nelze přečíst.", "", TextProperty::Held},
    {"Dialogs", "ErrorFolderNotAbsolute", "Složka \"%1\" není zadána úplnou cestou.", "", TextProperty::Held},
    {"Dialogs", "ErrorOwnerNameNotUsable", "Jméno majitele \"%1\" nelze použít jako název souboru.", "",
     TextProperty::Held},
    {"Dialogs", "ErrorDateNotValid", "'%1' není platné datum.", "", TextProperty::Held},
    {"Dialogs", "ErrorPrintNotStarted", "Tisk \"%1\" se nepodařilo spustit.", "", TextProperty::Held},
    {"Dialogs", "ErrorAnotherCopyWriting",
     "Jiná spuštěná kopie programu právě zapisuje do složek s daty. Nic nebylo zapsáno; zkuste to prosím za "
     "chvíli znovu.",
     "", TextProperty::Held},
    {"Dialogs", "ErrorLockUnusable", "Zámek zápisu \"%1\" nelze použít: %2. Nic nebylo zapsáno.", "",
     TextProperty::Held},
    {"Dialogs", "LockIsLink", "je to symbolický odkaz, ne soubor", "", TextProperty::Held},
    {"Dialogs", "LockIsFolder", "je to složka, ne soubor", "", TextProperty::Held},
    {"Dialogs", "LockIsSpecial", "je to soket, roura nebo zařízení, ne soubor", "", TextProperty::Held},
    {"Dialogs", "LockFolderNotMade", "jeho složku \"%1\" nelze vytvořit", "", TextProperty::Held},
    {"Dialogs", "ErrorLockUnusableAtStart",
     "Zámek zápisu \"%1\" nelze použít: %2. Změny přerušené při minulém běhu programu proto nebyly "
     "dokončeny.",
     "", TextProperty::Held},
    {"Dialogs", "ErrorLockUnusableNothingInterrupted",
     "Zámek zápisu \"%1\" nelze použít: %2. Dokud to nebude napraveno, program nemůže ukládat změny.", "",
     TextProperty::Held},
};

} // namespace

namespace ErrorTexts {

TextTable texts() {
    return kTexts;
}

static const TextTableRegistry::Registration registration("ErrorTexts", &ErrorTexts::texts);

QString text(const char* key) {
    return tableText(kTexts, key);
}

Failure failure(const char* key, QStringList args, int systemError) {
    return Failure(kTexts, key, std::move(args), systemError);
}

} // namespace ErrorTexts
