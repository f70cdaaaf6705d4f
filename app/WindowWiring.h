#pragma once

class QWidget;
class TFormHlavni;
class TFormPoznamky;
class TFormSeriovaCisla;
class TFormStart;
class TFormUzivatelskeProfily;
class TFormZakladniDeskaDetaily;
class TFormZaruka;

// The one place where windows are connected. A window says what happened
// or what the user asks of another window through its signals and offers
// intention-revealing methods; these functions connect the signals to the
// windows and actions that answer them. A new window's connections go here.
namespace WindowWiring {

// The start window's commands (open a stored owner, add a new owner,
// restore a backup, end the program: the main window destroyed first), its
// update check at the program's start, and
// the main window's requests of the start window (a new owner, a restore,
// the start window shown again as a return, whether selecting a stored
// owner is offered; the main window's offer as of now is applied at once).
void connectStartAndMain(TFormStart& start, TFormHlavni& main);

// The windows the main window opens: the owner detail windows and the tool
// windows, each created per opening owned by the main window, shown
// modally and freed; those the program centres over the start window are
// handed start (none centres them on the screen). The detail windows open
// for the owner the main window shows and as editable as its record is,
// and are connected as below.
void connectMainWindow(TFormHlavni& main, const QWidget* start);

// The lasting personal-data window, shown beside the main window when it
// asks for it.
void connectPersonalData(TFormHlavni& main, QWidget& personal);

// An owner detail window opened over the main window: a detail file it
// changes sets the weight of that file's button, handing the record back
// redraws the address memo, and the warranty window's status changes set
// the slot's status images.
void connectOwnerWindow(TFormHlavni& main, TFormPoznamky& window);
void connectOwnerWindow(TFormHlavni& main, TFormUzivatelskeProfily& window);
void connectOwnerWindow(TFormHlavni& main, TFormZakladniDeskaDetaily& window);
void connectOwnerWindow(TFormHlavni& main, TFormSeriovaCisla& window);
void connectOwnerWindow(TFormHlavni& main, TFormZaruka& window);

} // namespace WindowWiring
