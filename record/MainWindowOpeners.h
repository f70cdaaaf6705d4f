#pragma once

class TFormHlavni;

// Windows that the main window opens but that other parts of the program
// provide: the application hands the main window its openers at start-up
// (install), so the main window knows none of those windows. Each opener
// creates its window owned by the main window (only while its class's
// WindowInstance is empty), shows it modally, frees it and clears the
// instance; an opener not installed, or before its window exists, does
// nothing.
namespace MainWindowOpeners {

using Opener = void (*)(TFormHlavni& window);

struct Table {
    Opener ownerNotes = nullptr;         // TFormPoznamky
    Opener userAccounts = nullptr;       // TFormUzivatelskeProfily
    Opener motherboardDetails = nullptr; // TFormZakladniDeskaDetaily
    Opener serialNumbers = nullptr;      // TFormSeriovaCisla
    Opener warranty = nullptr;           // TFormZaruka
    Opener oemInfo = nullptr;            // TFormOEMInfo
    Opener feeCalculator = nullptr;      // TFormVypocetOdmeny
    Opener backup = nullptr;             // TFormExportImport
    Opener settings = nullptr;           // TFormNastaveni
    Opener update = nullptr;             // TFormAktualizace
    Opener about = nullptr;              // TFormOProgramu
};

void install(const Table& openers);

void openOwnerNotes(TFormHlavni& window);
void openUserAccounts(TFormHlavni& window);
void openMotherboardDetails(TFormHlavni& window);
void openSerialNumbers(TFormHlavni& window);
void openWarranty(TFormHlavni& window);
void openOemInfo(TFormHlavni& window);
void openFeeCalculator(TFormHlavni& window);
void openBackup(TFormHlavni& window);
void openSettings(TFormHlavni& window);
void openUpdate(TFormHlavni& window);
void openAbout(TFormHlavni& window);

} // namespace MainWindowOpeners
