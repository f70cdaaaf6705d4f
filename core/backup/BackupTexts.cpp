/*
 * Holds the Czech texts of backup failures and progress reports as one static table and makes it
 * reachable in two ways. A static registration hands the registry a function that returns the
 * table, and failure() builds a Failure directly against it. Failure rows take their keys from the
 * kind constants declared in the header, so a kind's key is written in one place only. Progress
 * rows use plain string keys formed as "Progress" plus a phase name.
 */
#include "core/backup/BackupTexts.h"

#include "common/TextTableRegistry.h"

namespace {

using namespace BackupTexts;

// Each row gives the section, the key, the text with numbered placeholders, an empty fourth field
// and the Held property. In the failure texts, %1 is the archive, file or folder concerned, and %2
// is usually an archive entry or the program's record. NoSpace breaks the usual order: %2 is the
// megabytes the restore needs and %3 the megabytes free, so its arguments come as folder, needed,
// free. In the two record-unusable texts the last placeholder is the reason the record cannot be
// used: %3 for the restore's record, whose %2 is the folder to check, and %2 for the export's
// record.
const TextEntry kTexts[] = {
    {"FormExportImport", CannotRead.key(), "Soubor \"%1\" nelze přečíst.", "", TextProperty::Held},
    {"FormExportImport", CannotCreate.key(), "Archiv \"%1\" nelze vytvořit.", "", TextProperty::Held},
    {"FormExportImport", NotArchive.key(),
     "Archiv \"%1\" nelze otevřít: je poškozený, nebo to není archiv zálohy.", "", TextProperty::Held},
    {"FormExportImport", WrongPassword.key(), "Archiv \"%1\" nelze otevřít heslem záloh.", "",
     TextProperty::Held},
    {"FormExportImport", UnsafeEntry.key(),
     "Archiv \"%1\" nebyl obnoven: jeho položka \"%2\" není obyčejný soubor ani složka uvnitř cílové složky.",
     "", TextProperty::Held},
    {"FormExportImport", NameClash.key(),
     "Archiv \"%1\" nebyl obnoven: položka \"%2\" má stejné jméno jako jiný soubor nebo složka.", "",
     TextProperty::Held},
    {"FormExportImport", SymbolicLink.key(),
     "Archiv \"%1\" nebyl obnoven: v cestě položky \"%2\" stojí symbolický odkaz.", "", TextProperty::Held},
    {"FormExportImport", Damaged.key(), "Archiv \"%1\" nebyl obnoven: jeho položka \"%2\" je poškozená.", "",
     TextProperty::Held},
    {"FormExportImport", PasswordOrDamaged.key(),
     "Archiv \"%1\" nebyl obnoven: buď byl vytvořen s jiným heslem, nebo je jeho položka \"%2\" poškozená.",
     "", TextProperty::Held},
    {"FormExportImport", EncryptionNotSupported.key(),
     "Archiv \"%1\" nebyl obnoven: jeho položka \"%2\" je zašifrována metodou, kterou program nepodporuje. "
     "Zálohy se šifrují tradičním šifrováním ZIP.",
     "", TextProperty::Held},
    {"FormExportImport", NoSpace.key(),
     "Záloha nebyla obnovena: na disku se složkou \"%1\" je volných %3 MB, obnova potřebuje %2 MB. Složky "
     "zůstaly beze změny.",
     "", TextProperty::Held},
    {"FormExportImport", RestoreWrite.key(),
     "Záloha nebyla obnovena: soubor \"%1\" nelze zapsat. Složky zůstaly beze změny.", "",
     TextProperty::Held},
    {"FormExportImport", RestoreFolder.key(),
     "Záloha nebyla obnovena: složku \"%1\" nelze nahradit. Složky zůstaly beze změny.", "",
     TextProperty::Held},
    {"FormExportImport", RestoreRead.key(),
     "Záloha nebyla obnovena: archiv \"%1\" nelze přečíst. Složky zůstaly beze změny.", "",
     TextProperty::Held},
    {"FormExportImport", ArchiveShortened.key(),
     "Archiv \"%1\" se během čtení zkrátil: jiný program ho mezitím změnil. Záloha nebyla obnovena, složky "
     "zůstaly beze změny.",
     "", TextProperty::Held},
    {"FormExportImport", RestoreInterrupted.key(),
     "Přerušenou obnovu zálohy nelze dokončit: složku \"%1\" nelze nahradit. Nic nebylo smazáno; záznam "
     "\"%2\" zůstává a program obnovu dokončí při příštím spuštění.",
     "", TextProperty::Held},
    {"FormExportImport", ExportInterrupted.key(),
     "Přerušený export zálohy nelze dokončit: soubor \"%1\" nelze nahradit. Nic nebylo smazáno; záznam "
     "\"%2\" "
     "zůstává a program export dokončí při příštím spuštění nebo před dalším exportem.",
     "", TextProperty::Held},
    {"FormExportImport", RestoreRecordUnusable.key(),
     "Záznam programu o přerušené obnově zálohy \"%1\" nelze použít: %3. Program ho nechává na místě, nic "
     "nesmaže a dokud tam bude, zálohu neobnoví. Zkontrolujte složku \"%2\" a skryté složky vedle ní "
     "(obnovená a původní data), ponechte správná data pod názvem \"%2\", záznam přesuňte jinam a případně "
     "zálohu obnovte znovu.",
     "", TextProperty::Held},
    {"FormExportImport", ExportRecordUnusable.key(),
     "Záznam programu o přerušeném exportu zálohy \"%1\" nelze použít: %2. Program ho nechává na místě, nic "
     "nesmaže a dokud tam bude, zálohu neexportuje. Záznam přesuňte jinam a export zopakujte: oba soubory "
     "zálohy z přerušeného exportu k sobě nemusí patřit.",
     "", TextProperty::Held},
    {"FormExportImport", "ProgressChecking", "Kontrola archivu: %1 z %2 položek", "", TextProperty::Held},
    {"FormExportImport", "ProgressRestoring", "Obnova: %1 z %2 souborů", "", TextProperty::Held},
    {"FormExportImport", "ProgressFinishing", "Ukládání na disk...", "", TextProperty::Held},
    {"FormExportImport", "ProgressWriting", "Záloha: %1 z %2 souborů", "", TextProperty::Held},
    {"FormExportImport", "ProgressScanning", "Procházení složek, nalezené soubory: %1", "",
     TextProperty::Held},
    {"FormExportImport", "ProgressPreparing", "Příprava zálohy: %1 z %2 souborů", "", TextProperty::Held},
};

} // namespace

namespace BackupTexts {

// kTexts is a constant at namespace scope, so whatever the returned table refers to stays valid
// for every caller.
TextTable texts() {
    return kTexts;
}

// args fill the placeholders in order from %1 on, and systemError defaults to 0 in the header.
// Only kinds whose keys appear in kTexts have a text here.
Failure failure(FailureKind kind, QStringList args, int systemError) {
    return Failure(kTexts, kind, std::move(args), systemError);
}

} // namespace BackupTexts

// Constructed during static initialisation, after kTexts, which is defined earlier in this file.
// It registers the function rather than the array under the name "BackupArchive", so the registry
// reads the table only when it calls texts().
static const TextTableRegistry::Registration registration("BackupArchive", &BackupTexts::texts);
