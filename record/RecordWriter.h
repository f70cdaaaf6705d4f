#pragma once

#include <QString>

class TFormHlavni;

// The write pass: turns the main window's record fields into the owner's
// files, row by row in the field table's order, each by its rule. Runs with
// a checked owner name; a file that cannot be written throws AppError and
// ends the pass there (files handled before stay). Deletions that fail are
// passed over.
namespace RecordWriter {

// Creates DocumentsFolder, then DataFolder, when missing; failures show at
// the first write.
void prepareFolders();
// Rows firstStep..lastStep (1 is the owner-list file).
void writePass(TFormHlavni& window, const QString& owner, int firstStep = 1, int lastStep = 87);

} // namespace RecordWriter
