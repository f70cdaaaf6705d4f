/*
 * Connects the windows' signals to the actions that answer them. Between the start and main
 * windows the connections are lambdas that call the owner and backup actions. The main window's
 * requests to open windows come from a table of signal and opener pairs; each opener passes a
 * setup lambda to WindowInstance, which hands the new window the start window and, for the detail
 * windows, connects their signals back to the main window. The detail windows also receive the
 * current owner, and all but the warranty window receive whether the record may be edited.
 */
#include "app/WindowWiring.h"

#include "app/NewOwner.h"
#include "app/OpenOwner.h"
#include "app/StartActions.h"
#include "app/TFormAktualizace.h"
#include "app/TFormExportImport.h"
#include "app/TFormNastaveni.h"
#include "app/TFormOEMInfo.h"
#include "app/TFormOProgramu.h"
#include "app/TFormStart.h"
#include "app/TFormVypocetOdmeny.h"
#include "details/TFormPoznamky.h"
#include "details/TFormSeriovaCisla.h"
#include "details/TFormUzivatelskeProfily.h"
#include "details/TFormZakladniDeskaDetaily.h"
#include "details/TFormZaruka.h"
#include "record/TFormHlavni.h"
#include "widgets/OverStartWindow.h"
#include "widgets/WindowInstance.h"

#include <QPointer>
#include <type_traits>

namespace {

// Windows that the program centres over the start window learn which it is.
template <class Window> void handStartWindow(Window& window, const QWidget* start) {
    // Decided at compile time, so a window not derived from OverStartWindow compiles without a
    // setStartWindow call.
    if constexpr (std::is_base_of_v<OverStartWindow, Window>)
        window.setStartWindow(start);
}

template <class Window> void showModal(TFormHlavni& main, const QWidget* start) {
    // The lambda runs on the new window before it is shown modally, so a ToolWindow already knows
    // its start window when its showEvent centres it.
    WindowInstance<Window>::showModalWith([start](Window& window) { handStartWindow(window, start); }, &main);
}

// The detail windows work on the owner the main window shows when they open.
template <class Window> void showForOwner(TFormHlavni& main, const QWidget* start) {
    // Connecting in the setup lambda means the detail window's signals reach the main window for
    // the whole time it is open.
    WindowInstance<Window>::showModalWith(
        [&main, start](Window& window) {
            handStartWindow(window, start);
            WindowWiring::connectOwnerWindow(main, window);
        },
        &main, main.currentOwner(), main.ownerEditable());
}

// The warranty window is opened with the current owner only, without the editable flag the other
// detail windows receive.
void showWarranty(TFormHlavni& main, const QWidget* start) {
    WindowInstance<TFormZaruka>::showModalWith(
        [&main, start](TFormZaruka& window) {
            handStartWindow(window, start);
            WindowWiring::connectOwnerWindow(main, window);
        },
        &main, main.currentOwner());
}

// The four detail windows tell the same two things.
template <class Window> void connectDetailWindow(TFormHlavni& main, Window& window) {
    // A changed detail file updates that file's button, and a return to the record redraws the
    // address memo.
    QObject::connect(&window, &Window::detailFileChanged, &main, &TFormHlavni::updateDetailButton);
    QObject::connect(&window, &Window::returningToRecord, &main, &TFormHlavni::redrawAddressMemo);
}

} // namespace

namespace WindowWiring {

void connectStartAndMain(TFormStart& start, TFormHlavni& main) {
    // The lambda captures both windows by reference, so they must outlive this connection.
    QObject::connect(&start, &TFormStart::ownerSelectionRequested, &main,
                     [&start, &main] { OpenOwner::run(start, main); });
    // One lambda serves the same request from either window, so both paths prepare a new owner
    // identically.
    const auto newOwner = [&start, &main] { NewOwner::prepare(start, main); };
    QObject::connect(&start, &TFormStart::newOwnerRequested, &main, newOwner);
    QObject::connect(&main, &TFormHlavni::newOwnerRequested, &start, newOwner);
    // Connected with the start window as receiver, so the restore runs in its context whichever
    // window asks.
    const auto restore = [&start] { StartActions::runBackupImport(&start); };
    QObject::connect(&start, &TFormStart::backupImportRequested, &start, restore);
    QObject::connect(&main, &TFormHlavni::backupImportRequested, &start, restore);
    QObject::connect(&main, &TFormHlavni::startWindowRequested, &start, &TFormStart::showOnReturn);
    QObject::connect(&start, &TFormStart::updateCheckRequested, &start,
                     [&start] { StartActions::runUpdateCheck(&start); });
    // Destroying the main window skips its close questions.
    QObject::connect(&start, &TFormStart::programEnding, &start,
                     [main = QPointer<TFormHlavni>(&main)] { delete main.data(); });
    QObject::connect(&main, &TFormHlavni::ownerSelectionOfferChanged, &start,
                     &TFormStart::offerOwnerSelection);
    // Applies the offer as it stands now, since the signal only reports later changes.
    start.offerOwnerSelection(main.ownerSelectionOffered());
}

void connectMainWindow(TFormHlavni& main, const QWidget* start) {
    // Each pair is a main-window signal and the function that opens the answering window; a new
    // window is added as one more row here.
    const std::pair<void (TFormHlavni::*)(), void (*)(TFormHlavni&, const QWidget*)> openers[] = {
        {&TFormHlavni::ownerNotesRequested, &showForOwner<TFormPoznamky>},
        {&TFormHlavni::userAccountsRequested, &showForOwner<TFormUzivatelskeProfily>},
        {&TFormHlavni::motherboardDetailsRequested, &showForOwner<TFormZakladniDeskaDetaily>},
        {&TFormHlavni::serialNumbersRequested, &showForOwner<TFormSeriovaCisla>},
        {&TFormHlavni::warrantyRequested, &showWarranty},
        {&TFormHlavni::oemInfoRequested, &showModal<TFormOEMInfo>},
        {&TFormHlavni::feeCalculatorRequested, &showModal<TFormVypocetOdmeny>},
        {&TFormHlavni::backupRequested, &showModal<TFormExportImport>},
        {&TFormHlavni::settingsRequested, &showModal<TFormNastaveni>},
        {&TFormHlavni::updateRequested, &showModal<TFormAktualizace>},
        {&TFormHlavni::aboutRequested, &showModal<TFormOProgramu>},
    };
    // The opener is copied into the lambda; start is held as a QPointer, so after the start window
    // is gone the openers receive null.
    for (const auto& [request, open] : openers)
        QObject::connect(&main, request, &main,
                         [&main, open = open, start = QPointer<const QWidget>(start)] { open(main, start); });
}

void connectPersonalData(TFormHlavni& main, QWidget& personal) {
    // Shows the existing window rather than making a new one, and brings it to the front with the
    // focus.
    QObject::connect(&main, &TFormHlavni::personalDataRequested, &personal, [&personal] {
        personal.show();
        personal.raise();
        personal.activateWindow();
    });
}

void connectOwnerWindow(TFormHlavni& main, TFormPoznamky& window) {
    connectDetailWindow(main, window);
}
void connectOwnerWindow(TFormHlavni& main, TFormUzivatelskeProfily& window) {
    connectDetailWindow(main, window);
}
void connectOwnerWindow(TFormHlavni& main, TFormZakladniDeskaDetaily& window) {
    connectDetailWindow(main, window);
}
void connectOwnerWindow(TFormHlavni& main, TFormSeriovaCisla& window) {
    connectDetailWindow(main, window);
}
// The warranty window reports a status change instead of the detail-file signals the other four
// send.
void connectOwnerWindow(TFormHlavni& main, TFormZaruka& window) {
    QObject::connect(&window, &TFormZaruka::warrantyStatusChanged, &main, &TFormHlavni::showWarrantyStatus);
}

} // namespace WindowWiring
