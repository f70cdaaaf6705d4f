#include "app/NewOwner.h"

#include "app/TFormStart.h"
#include "record/TFormHlavni.h"

namespace NewOwner {

void prepare(TFormStart& start, TFormHlavni& main) {
    // The caption is the start window's add-mode text as last loaded.
    main.startNewOwner(start.addingOwnerCaption());
    start.hide();
}

} // namespace NewOwner
