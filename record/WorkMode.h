#pragma once

// The main window's three work modes: each a set of control states that
// OwnerRecordForm::apply gives the form.
enum class WorkMode {
    AddNewOwner,      // a new owner is typed in: every input enabled and emptied
    SelectOwner,      // a stored owner is shown read-only: every input disabled
    EditCurrentOwner, // the shown owner is changed: inputs enabled, values kept
};
