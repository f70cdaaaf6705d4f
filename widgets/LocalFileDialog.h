#pragma once

#include "common/TextTable.h"

class QFileDialog;

// Qt's own file dialog in the program's language: its sizes and dates in
// the default locale (Qt formats them in the system's), its word for a
// folder from the language file (Qt's translations lack it),
// and its detail columns wide enough for what they show.
namespace LocalFileDialog {

// The dialog's own words (section Dialogs).
TextTable texts();

void apply(QFileDialog& dialog);

} // namespace LocalFileDialog
