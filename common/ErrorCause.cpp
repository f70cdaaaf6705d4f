/*
 * Turns a system error into a cause the user can act on, and gives that cause's text from a table
 * registered for the language files. of() sorts the errno into a Cause. text() finds the Cause's
 * table entry by its offset from NoSpace; Other falls back to the system's own string and None to
 * "". sentence() puts that text into the table's last entry, which makes it a sentence of its own.
 */
#include "common/ErrorCause.h"

#include "common/MessageText.h"
#include "common/TextTableRegistry.h"

#include <cerrno>
#include <iterator>

namespace {

// In the order of ErrorCause::Cause from NoSpace on; the sentence last.
const TextEntry kTexts[] = {
    {"Dialogs", "CauseNoSpace", "na disku není dost volného místa", "", TextProperty::Held},
    {"Dialogs", "CauseQuotaUsed", "je vyčerpána vaše kvóta místa na disku", "", TextProperty::Held},
    {"Dialogs", "CauseNoPermission", "nemáte oprávnění k této složce nebo souboru", "", TextProperty::Held},
    {"Dialogs", "CauseReadOnlyDisk", "disk je jen pro čtení", "", TextProperty::Held},
    {"Dialogs", "CauseFolderInPlace", "na místě souboru je složka", "", TextProperty::Held},
    {"Dialogs", "CauseFileInPlace", "na místě složky je soubor", "", TextProperty::Held},
    {"Dialogs", "CauseMissing", "soubor nebo složka na této cestě neexistuje", "", TextProperty::Held},
    {"Dialogs", "CauseNameTaken", "pod tímto jménem už je jiný soubor nebo složka", "", TextProperty::Held},
    {"Dialogs", "CauseFolderNotEmpty", "složka není prázdná", "", TextProperty::Held},
    {"Dialogs", "CauseSymbolicLink", "v cestě je symbolický odkaz", "", TextProperty::Held},
    {"Dialogs", "CauseNotAFile", "je to zařízení, roura nebo soket, ne obyčejný soubor", "",
     TextProperty::Held},
    {"Dialogs", "CauseNameTooLong", "název souboru nebo cesta je příliš dlouhá", "", TextProperty::Held},
    {"Dialogs", "CauseTooLarge",
     "soubor je větší, než disk dovolí (na disk FAT32 se vejde soubor nejvýše 4 GB)", "", TextProperty::Held},
    {"Dialogs", "CauseInUse", "soubor nebo složka se právě používá", "", TextProperty::Held},
    {"Dialogs", "CauseDiskFault", "disk hlásí chybu čtení nebo zápisu (může být poškozený nebo odpojený)", "",
     TextProperty::Held},
    {"Dialogs", "CauseSentence", "Důvod: %1.", "", TextProperty::Held},
};

// The table starts at NoSpace, so an entry's index is its cause's value minus this one (1, since
// None is 0).
constexpr int kFirstCause = int(ErrorCause::Cause::NoSpace);
// The count of causes that have a text of their own: Other (16) minus NoSpace (1) gives 15, so the
// sentence is entry 15.
constexpr int kCauses = int(ErrorCause::Cause::Other) - kFirstCause;
// A cause added to the enum without a text, or a text without a cause, stops the build here. The
// order of the entries is not checked, and it must follow the enum.
static_assert(std::size(kTexts) == size_t(kCauses) + 1, "one text per cause and the sentence");

// The entry after all cause texts, holding "%1" for one of them.
const TextEntry& sentenceEntry() {
    return kTexts[kCauses];
}

} // namespace

namespace ErrorCause {

// Some errors share a cause: EACCES and EPERM both give NoPermission, and EBUSY and ETXTBSY both
// give InUse. Any value not listed, negative ones included, gives Other.
Cause of(int error) {
    switch (error) {
    case 0:
        return Cause::None;
    case ENOSPC:
        return Cause::NoSpace;
    case EDQUOT:
        return Cause::QuotaUsed;
    case EACCES:
    case EPERM:
        return Cause::NoPermission;
    case EROFS:
        return Cause::ReadOnlyDisk;
    case EISDIR:
        return Cause::FolderInPlace;
    case ENOTDIR:
        return Cause::FileInPlace;
    case ENOENT:
        return Cause::Missing;
    case EEXIST:
        return Cause::NameTaken;
    case ENOTEMPTY:
        return Cause::FolderNotEmpty;
    case ELOOP:
        return Cause::SymbolicLink;
    case ENXIO:
        return Cause::NotAFile;
    case ENAMETOOLONG:
        return Cause::NameTooLong;
    case EFBIG:
        return Cause::TooLarge;
    case EBUSY:
    case ETXTBSY:
        return Cause::InUse;
    case EIO:
        return Cause::DiskFault;
    default:
        return Cause::Other;
    }
}

QString text(int error) {
    const Cause cause = of(error);
    switch (cause) {
    case Cause::None:
        return {};
    case Cause::Other:
        // No cause of our own: the system's words are better than a guess.
        return qt_error_string(error);
    default:
        // Indexed by the offset from NoSpace. EROFS gives ReadOnlyDisk (4), which is entry 4 - 1 =
        // 3, CauseReadOnlyDisk.
        return entryText(kTexts[int(cause) - kFirstCause]);
    }
}

QString sentence(int error) {
    if (error == 0)
        return {};
    return MessageText::fill(entryText(sentenceEntry()), {text(error)});
}

TextTable texts() {
    return kTexts;
}

// Registers this table under "ErrorCause" during static initialisation, before main() runs.
static const TextTableRegistry::Registration registration("ErrorCause", &ErrorCause::texts);

} // namespace ErrorCause
