#include "record/MainWindowOpeners.h"

#include "app/TFormNastaveni.h"
#include "common/WindowInstance.h"
#include "details/TFormZaruka.h"
#include "record/TFormHlavni.h"

// Each window is opened through WindowInstance<its class>::showModal(&window).
// An opener whose window has not landed yet does nothing.
namespace MainWindowOpeners {

void openOwnerNotes(TFormHlavni&) {}
void openUserAccounts(TFormHlavni&) {}
void openMotherboardDetails(TFormHlavni&) {}
void openSerialNumbers(TFormHlavni&) {}
void openWarranty(TFormHlavni& window) {
    WindowInstance<TFormZaruka>::showModal(&window);
}
void openOemInfo(TFormHlavni&) {}
void openFeeCalculator(TFormHlavni&) {}
void openBackup(TFormHlavni&) {}
void openUpdate(TFormHlavni&) {}
void openAbout(TFormHlavni&) {}

void openSettings(TFormHlavni& window) {
    WindowInstance<TFormNastaveni>::showModal(&window);
}

} // namespace MainWindowOpeners
