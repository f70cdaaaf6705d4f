#include "app/NewOwner.h"

#include "app/TFormStart.h"
#include "common/AppWindows.h"

namespace NewOwner {

void prepare(TFormStart& start) {
    QWidget* main = AppWindows::main();
    if (!main)
        return;
    main->show();
    main->repaint();
    main->setWindowTitle(start.addingOwnerCaption());
    start.hide();
}

} // namespace NewOwner
