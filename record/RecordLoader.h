#pragma once

#include "core/record/HardwareList.h"
#include "core/record/RecordReader.h"

#include <QString>
#include <optional>

class TFormHlavni;

// Loading a stored owner into the main window's record controls, field by
// field in the loading order of the field table. A missing file sets its
// control to its no-value state, so nothing of an earlier owner stays in
// any control. Nothing is enabled and no file is changed.
namespace RecordLoader {

struct Outcome {
    // The stored build-date text when it is not a valid date; the owner is
    // then loaded without a build date.
    std::optional<QString> invalidBuildDate;
};

// Fills the controls from a record value as RecordReader reads it, field by
// field in the loading order: the one place the window takes a record in.
// The window keeps the value for Edit.
Outcome apply(TFormHlavni& window, const OwnerRecordValue& record);

// Fills the controls from a hardware list read whole, in the order of the
// list's values: only the fields the list sets change, each as if typed
// or chosen (the radio buttons' and the DHCP box's click behaviour runs).
// Unlike apply, the owner's name is set too, and a build date sets the
// picker and hides the set-date button without touching the stored text.
void applyImport(TFormHlavni& window, const HardwareList::Import& imported);

} // namespace RecordLoader
