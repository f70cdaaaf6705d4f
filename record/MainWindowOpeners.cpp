#include "record/MainWindowOpeners.h"

#include "app/TFormAktualizace.h"
#include "app/TFormExportImport.h"
#include "app/TFormNastaveni.h"
#include "app/TFormOEMInfo.h"
#include "app/TFormOProgramu.h"
#include "app/TFormVypocetOdmeny.h"
#include "details/TFormPoznamky.h"
#include "details/TFormSeriovaCisla.h"
#include "details/TFormUzivatelskeProfily.h"
#include "details/TFormZakladniDeskaDetaily.h"
#include "details/TFormZaruka.h"
#include "record/TFormHlavni.h"
#include "widgets/WindowInstance.h"

// Each window is opened through WindowInstance<its class>::showModal(&window).
namespace MainWindowOpeners {

void openOwnerNotes(TFormHlavni& window) {
    WindowInstance<TFormPoznamky>::showModal(&window);
}
void openUserAccounts(TFormHlavni& window) {
    WindowInstance<TFormUzivatelskeProfily>::showModal(&window);
}
void openMotherboardDetails(TFormHlavni& window) {
    WindowInstance<TFormZakladniDeskaDetaily>::showModal(&window);
}
void openSerialNumbers(TFormHlavni& window) {
    WindowInstance<TFormSeriovaCisla>::showModal(&window);
}
void openWarranty(TFormHlavni& window) {
    WindowInstance<TFormZaruka>::showModal(&window);
}
void openOemInfo(TFormHlavni& window) {
    WindowInstance<TFormOEMInfo>::showModal(&window);
}
void openFeeCalculator(TFormHlavni& window) {
    WindowInstance<TFormVypocetOdmeny>::showModal(&window);
}
void openBackup(TFormHlavni& window) {
    WindowInstance<TFormExportImport>::showModal(&window);
}
void openUpdate(TFormHlavni& window) {
    WindowInstance<TFormAktualizace>::showModal(&window);
}
void openAbout(TFormHlavni& window) {
    WindowInstance<TFormOProgramu>::showModal(&window);
}

void openSettings(TFormHlavni& window) {
    WindowInstance<TFormNastaveni>::showModal(&window);
}

} // namespace MainWindowOpeners
