#pragma once

#include "common/TextTable.h"

class TFormHlavni;
class TFormStart;

// Opening a stored owner from the start window: the owner-open dialog, the
// main window put into the opened-owner mode, the record loaded, the
// warranty status images and the detail buttons set; then the main window
// is shown and the start window hidden.
namespace OpenOwner {

void run(TFormStart& start, TFormHlavni& main);

// Sets the three status images of every slot from the owner's warranty
// dates files as of today. Slots without a dates file, or whose end date
// was never read, show none.
void showWarrantyStatus(TFormHlavni& main, const QString& owner, QWidget* messageParent);

// The message texts of the opening (section Dialogs).
TextTable texts();

} // namespace OpenOwner
