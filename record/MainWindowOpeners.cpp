#include "record/MainWindowOpeners.h"

#include "app/TFormExportImport.h"
#include "app/TFormNastaveni.h"
#include "common/WindowInstance.h"
#include "details/TFormUzivatelskeProfily.h"
#include "details/TFormZakladniDeskaDetaily.h"
#include "record/TFormHlavni.h"

// Each window is opened through WindowInstance<its class>::showModal(&window).
// An opener whose window has not landed yet does nothing.
namespace MainWindowOpeners {

void openOwnerNotes(TFormHlavni&) {}
void openUserAccounts(TFormHlavni& window) {
    WindowInstance<TFormUzivatelskeProfily>::showModal(&window);
}
void openMotherboardDetails(TFormHlavni& window) {
    WindowInstance<TFormZakladniDeskaDetaily>::showModal(&window);
}
void openSerialNumbers(TFormHlavni&) {}
void openWarranty(TFormHlavni&) {}
void openOemInfo(TFormHlavni&) {}
void openFeeCalculator(TFormHlavni&) {}
void openBackup(TFormHlavni& window) {
    WindowInstance<TFormExportImport>::showModal(&window);
}
void openUpdate(TFormHlavni&) {}
void openAbout(TFormHlavni&) {}

void openSettings(TFormHlavni& window) {
    WindowInstance<TFormNastaveni>::showModal(&window);
}

} // namespace MainWindowOpeners
