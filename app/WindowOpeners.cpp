/*
 * Fills MainWindowOpeners::Table with one function pointer per window and installs it. Each opener
 * shows its window modally through WindowInstance over the main window; the detail windows are
 * also handed the owner text in MemoMajitel.
 */
#include "app/WindowOpeners.h"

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
#include "record/MainWindowOpeners.h"
#include "record/TFormHlavni.h"
#include "widgets/WindowInstance.h"

namespace {

// A plain function template, so &showModal<Window> converts to a function pointer for the table.
template <class Window> void showModal(TFormHlavni& window) {
    WindowInstance<Window>::showModal(&window);
}

// The detail windows work on the owner the main window holds when they open.
template <class Window> void showForOwner(TFormHlavni& window) {
    // The owner is read at the moment of opening, so the window opens for whatever MemoMajitel
    // shows then.
    WindowInstance<Window>::showModal(&window, window.MemoMajitel->text());
}

} // namespace

// Any opener not set here keeps the Table's own default.
void installWindowOpeners() {
    MainWindowOpeners::Table openers;
    openers.ownerNotes = &showForOwner<TFormPoznamky>;
    openers.userAccounts = &showForOwner<TFormUzivatelskeProfily>;
    openers.motherboardDetails = &showForOwner<TFormZakladniDeskaDetaily>;
    openers.serialNumbers = &showForOwner<TFormSeriovaCisla>;
    openers.warranty = &showForOwner<TFormZaruka>;
    openers.oemInfo = &showModal<TFormOEMInfo>;
    openers.feeCalculator = &showModal<TFormVypocetOdmeny>;
    openers.backup = &showModal<TFormExportImport>;
    openers.settings = &showModal<TFormNastaveni>;
    openers.update = &showModal<TFormAktualizace>;
    openers.about = &showModal<TFormOProgramu>;
    // Handed over as a whole, after every opener has been set.
    MainWindowOpeners::install(openers);
}
