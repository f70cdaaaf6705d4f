#pragma once

#include "core/record/ChoiceLists.h"

class QComboBox;

// The main window's drop-down lists filled from and read into the fixed
// choice lists.
namespace ChoiceBoxes {

// Leaves the drop-down listing exactly the items (and the placeholder) and
// selects the index; -1 selects nothing.
void fill(QComboBox* combo, const ChoiceList& list, bool withPlaceholder, int index);
// Finding a stored choice: on an item equal to the stored text the list is
// filled without placeholder and that item selected; otherwise the
// drop-down is left empty. Returns whether an item was found.
bool selectStored(QComboBox* combo, const ChoiceList& list, const QString& stored);
// What Edit shows of a field's value: the list's placeholder selected in
// the whole list while the value shows it; otherwise as selectStored, the
// chosen item in the list without placeholder, or nothing (also for a
// stored text that equals no item).
void showForEdit(QComboBox* combo, const ChoiceList& list, const FieldValue& value);
// The text a choice field stores: the chosen item, or "" for no choice and
// for the placeholder.
QString chosenText(const QComboBox* combo, const ChoiceList& list);
// Whether the drop-down shows the list's placeholder.
bool showsPlaceholder(const QComboBox* combo, const ChoiceList& list);

} // namespace ChoiceBoxes
