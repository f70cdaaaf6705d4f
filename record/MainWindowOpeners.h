#pragma once

class TFormHlavni;

// Windows that the main window opens but that other parts of the program
// provide. Each opener creates its window owned by the main window (only
// while its class's WindowInstance is empty), shows it modally, frees it and
// clears the instance; until the window exists an opener does nothing.
namespace MainWindowOpeners {

void openOwnerNotes(TFormHlavni& window);         // TFormPoznamky
void openUserAccounts(TFormHlavni& window);       // TFormUzivatelskeProfily
void openMotherboardDetails(TFormHlavni& window); // TFormZakladniDeskaDetaily
void openSerialNumbers(TFormHlavni& window);      // TFormSeriovaCisla
void openWarranty(TFormHlavni& window);           // TFormZaruka
void openOemInfo(TFormHlavni& window);            // TFormOEMInfo
void openFeeCalculator(TFormHlavni& window);      // TFormVypocetOdmeny
void openBackup(TFormHlavni& window);             // TFormExportImport
void openSettings(TFormHlavni& window);           // TFormNastaveni
void openUpdate(TFormHlavni& window);             // TFormAktualizace
void openAbout(TFormHlavni& window);              // TFormOProgramu

} // namespace MainWindowOpeners
