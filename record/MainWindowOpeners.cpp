#include "record/MainWindowOpeners.h"

// Wired once each window lands.
namespace MainWindowOpeners {

void openOwnerNotes(TFormHlavni&) {}
void openUserAccounts(TFormHlavni&) {}
void openMotherboardDetails(TFormHlavni&) {}
void openSerialNumbers(TFormHlavni&) {}
void openWarranty(TFormHlavni&) {}
void openOemInfo(TFormHlavni&) {}
void openFeeCalculator(TFormHlavni&) {}
void openBackup(TFormHlavni&) {}
void openSettings(TFormHlavni&) {}
void openUpdate(TFormHlavni&) {}
void openAbout(TFormHlavni&) {}

} // namespace MainWindowOpeners
