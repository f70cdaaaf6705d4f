/*
 * Replays one recorded step on a target by calling the target method its action names, passing
 * only the field that action uses.
 */
#include "core/ImportStep.h"

void ImportStep::applyTo(ImportTarget& target) const {
    switch (action) {
    case Action::SetText:
        target.setText(control, text);
        break;
    case Action::SetChecked:
        target.setChecked(control, flag);
        break;
    case Action::SelectItem:
        target.selectItem(control, index);
        break;
    case Action::SetDate:
        target.setDate(control, date);
        break;
    case Action::SetVisible:
        target.setVisible(control, flag);
        break;
    }
}
