#pragma once

class TFormHlavni;

// The main window's three work modes. A mode is only a set of control
// states; every caller applies one through applyWorkMode.
enum class WorkMode {
    AddNewOwner,      // a new owner is typed in: every input enabled and emptied
    SelectOwner,      // a stored owner is shown read-only: every input disabled
    EditCurrentOwner, // the shown owner is changed: inputs enabled, values kept
};

// Sets the buttons, menu items, mode labels, record inputs and focus of the
// mode. AddNewOwner also empties the record (fixed lists filled with their
// default selection, build date unset, status images hidden, detail buttons
// in normal weight). SelectOwner and EditCurrentOwner keep every value: the
// caller fills the record (opening an owner) or has just written it (Save);
// Edit fills its lists itself. The window caption is the caller's. The
// window keeps the mode (TFormHlavni::enterWorkMode).
void applyWorkMode(TFormHlavni& window, WorkMode mode);

// Empties every record memo and unchecks the software boxes (their memos
// hide), as opening an owner does before it loads the record.
void clearRecordInputs(TFormHlavni& window);
