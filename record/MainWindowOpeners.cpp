#include "record/MainWindowOpeners.h"

#include "app/TFormNastaveni.h"
#include "record/TFormHlavni.h"

#include <QPointer>

namespace {

// One instance per window class, cleared when it is freed.
template <typename Window> void showModal(QPointer<Window>& instance, TFormHlavni& owner) {
    if (!instance)
        instance = new Window(&owner);
    instance->exec();
    delete instance.data();
}

QPointer<TFormNastaveni> formNastaveni;

} // namespace

// The others are wired once each window lands.
namespace MainWindowOpeners {

void openOwnerNotes(TFormHlavni&) {}
void openUserAccounts(TFormHlavni&) {}
void openMotherboardDetails(TFormHlavni&) {}
void openSerialNumbers(TFormHlavni&) {}
void openWarranty(TFormHlavni&) {}
void openOemInfo(TFormHlavni&) {}
void openFeeCalculator(TFormHlavni&) {}
void openBackup(TFormHlavni&) {}
void openSettings(TFormHlavni& window) {
    showModal(formNastaveni, window);
}
void openUpdate(TFormHlavni&) {}
void openAbout(TFormHlavni&) {}

} // namespace MainWindowOpeners
