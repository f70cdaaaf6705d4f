/*
 * Links the start window's new-owner button to the main window: each click switches a main window
 * that is already visible into AddNewOwner mode.
 */
#include "app/AddModeLink.h"

#include "app/GlyphButton.h"
#include "app/TFormStart.h"
#include "record/TFormHlavni.h"
#include "record/WorkMode.h"

namespace AddModeLink {

void connect(TFormStart& start, TFormHlavni& main) {
    QObject::connect(start.BtnPridatNovehoMajitele, &QPushButton::clicked, &main, [&main] {
        if (main.isVisible())
            applyWorkMode(main, WorkMode::AddNewOwner);
    });
}

} // namespace AddModeLink
