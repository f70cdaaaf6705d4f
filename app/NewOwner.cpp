#include "app/NewOwner.h"

#include "app/TFormStart.h"
#include "record/TFormHlavni.h"
#include "record/WorkMode.h"

namespace NewOwner {

void prepare(TFormStart& start) {
    TFormHlavni* main = formHlavni();
    if (!main)
        return;
    // Its show handling translates it; the caption is the start window's
    // add-mode text as last loaded.
    main->show();
    main->repaint();
    main->setWindowTitle(start.addingOwnerCaption());
    applyWorkMode(*main, WorkMode::AddNewOwner);
    start.hide();
}

} // namespace NewOwner
