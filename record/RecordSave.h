#pragma once

#include "core/RecordWriter.h"

#include <QString>

class TFormHlavni;

// The main window's side of the write pass: gathers each field's values
// from its controls, has RecordWriter write them row by row in the field
// table's order, and follows each write on the controls (the upper-cased
// memo, the list narrowed to the stored item, a memo cleared with its file,
// the build date shown). A write that fails throws AppError and ends the
// pass there (files and controls handled before stay).
namespace RecordSave {

// The field's values as its controls hold them now.
FieldValue gather(TFormHlavni& window, const OwnerField& field);
// Rows firstStep..lastStep (1 is the owner-list file).
void writePass(TFormHlavni& window, const QString& owner, int firstStep = 1, int lastStep = 87);

} // namespace RecordSave
