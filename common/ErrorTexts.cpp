/*
 * Holds the table of general failure texts and makes lookups and failures against it. text()
 * resolves a key in this table only. failure() builds a Failure bound to this table, so its
 * message is looked up only when it is shown. The table is registered as "ErrorTexts".
 */
#include "common/ErrorTexts.h"
#include "common/TextTableRegistry.h"

namespace {

// An entry written as a kind's key() keeps the constant and its text key identical. The plain
// "LockIs..." keys are reason phrases for the %2 of the lock texts; FileMessages::recordUnusable
// reads them through text().
const TextEntry kTexts[] = {
    {"Dialogs", ErrorTexts::FileNotRead.key(), "Soubor \"%1\" nelze přečíst.", "", TextProperty::Held},
    {"Dialogs", ErrorTexts::FolderNotAbsolute.key(), "Složka \"%1\" není zadána úplnou cestou.", "",
     TextProperty::Held},
    {"Dialogs", ErrorTexts::OwnerNameNotUsable.key(),
     "Jméno majitele \"%1\" nelze použít jako název souboru.", "", TextProperty::Held},
    {"Dialogs", ErrorTexts::DateNotValid.key(), "'%1' není platné datum.", "", TextProperty::Held},
    {"Dialogs", ErrorTexts::PrintNotStarted.key(), "Tisk \"%1\" se nepodařilo spustit.", "",
     TextProperty::Held},
    {"Dialogs", ErrorTexts::AnotherCopyWriting.key(),
     "Jiná spuštěná kopie programu právě zapisuje do složek s daty. Nic nebylo zapsáno; zkuste to prosím za "
     "chvíli znovu.",
     "", TextProperty::Held},
    {"Dialogs", ErrorTexts::LockUnusable.key(), "Zámek zápisu \"%1\" nelze použít: %2. Nic nebylo zapsáno.",
     "", TextProperty::Held},
    {"Dialogs", "LockIsLink", "je to symbolický odkaz, ne soubor", "", TextProperty::Held},
    {"Dialogs", "LockIsFolder", "je to složka, ne soubor", "", TextProperty::Held},
    {"Dialogs", "LockIsSpecial", "je to soket, roura nebo zařízení, ne soubor", "", TextProperty::Held},
    {"Dialogs", "LockFolderNotMade", "jeho složku \"%1\" nelze vytvořit", "", TextProperty::Held},
    {"Dialogs", ErrorTexts::LockUnusableAtStart.key(),
     "Zámek zápisu \"%1\" nelze použít: %2. Změny přerušené při minulém běhu programu proto nebyly "
     "dokončeny.",
     "", TextProperty::Held},
    {"Dialogs", ErrorTexts::LockUnusableNothingInterrupted.key(),
     "Zámek zápisu \"%1\" nelze použít: %2. Dokud to nebude napraveno, program nemůže ukládat změny.", "",
     TextProperty::Held},
};

} // namespace

namespace ErrorTexts {

TextTable texts() {
    return kTexts;
}

// Static registration under "ErrorTexts", done before main() runs, the same way as the other text
// tables.
static const TextTableRegistry::Registration registration("ErrorTexts", &ErrorTexts::texts);

QString text(const char* key) {
    return tableText(kTexts, key);
}

// The system error, when nonzero, is kept with the failure. message() then adds its cause, either
// in the text's next free placeholder or as a sentence after the text.
Failure failure(FailureKind kind, QStringList args, int systemError) {
    return Failure(kTexts, kind, std::move(args), systemError);
}

} // namespace ErrorTexts
