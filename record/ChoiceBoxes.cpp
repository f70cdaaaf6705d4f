#include "record/ChoiceBoxes.h"

#include "core/record/OwnerRecordValue.h"

#include <QComboBox>

namespace {

// Whether the drop-down lists exactly these items already.
bool holds(const QComboBox* combo, const QStringList& items) {
    if (combo->count() != items.size())
        return false;
    for (int i = 0; i < items.size(); ++i)
        if (combo->itemText(i) != items.at(i))
            return false;
    return true;
}

} // namespace

namespace ChoiceBoxes {

void fill(QComboBox* combo, const ChoiceList& list, bool withPlaceholder, int index) {
    // Opening one owner after another mostly finds the same items in place:
    // they stay, and only the selection is set, instead of the list being
    // rebuilt item by item.
    const QStringList items = list.itemTexts(withPlaceholder);
    if (!holds(combo, items)) {
        combo->clear();
        combo->addItems(items);
    }
    combo->setCurrentIndex(index);
}

bool selectStored(QComboBox* combo, const ChoiceList& list, const QString& stored) {
    const int index = list.indexOf(stored);
    if (index < 0) {
        combo->clear();
        return false;
    }
    fill(combo, list, false, index);
    return true;
}

void showForEdit(QComboBox* combo, const ChoiceList& list, const FieldValue& value) {
    const QString shown = list.shownText(value);
    if (list.hasPlaceholder() && shown == list.placeholder())
        fill(combo, list, true, list.count());
    else
        selectStored(combo, list, shown);
}

QString chosenText(const QComboBox* combo, const ChoiceList& list) {
    if (combo->currentIndex() < 0 || showsPlaceholder(combo, list))
        return QString();
    return combo->currentText();
}

bool showsPlaceholder(const QComboBox* combo, const ChoiceList& list) {
    return combo->currentIndex() >= 0 && list.hasPlaceholder() && combo->currentText() == list.placeholder();
}

} // namespace ChoiceBoxes
