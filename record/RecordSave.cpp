/*
 * Bridges the main window's controls and the owner store. gather reads each row of the field table
 * from the controls. prepare turns that value into its stored form under the given owner, with
 * every row marked Kept. writePass passes it to OwnerStore::save and, only on success, takes the
 * returned per-row outcome and lets show bring the controls in line with what was written, so a
 * failed save leaves the controls untouched.
 */
#include "record/RecordSave.h"

#include "core/record/OwnerStore.h"
#include "record/ChoiceBoxes.h"
#include "record/RecordControls.h"
#include "record/TFormHlavni.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>

namespace {

// False when no control has that name, when the control is not a button, and when the button is
// unchecked.
bool isChecked(const TFormHlavni& w, const char* name) {
    auto* button = qobject_cast<QAbstractButton*>(w.control(QLatin1String(name)));
    return button && button->isChecked();
}

// Reads one row into a FieldValue: text holds its content, and partner holds a companion state
// whose meaning depends on the kind, such as a check box being checked, the partner name being
// filled or the build date being set.
FieldValue gatherField(const TFormHlavni& w, const TFormHlavniControls& c, const OwnerField& field) {
    QWidget* control = w.control(field.controlName());
    FieldValue value;
    switch (field.kind) {
    case FieldKind::OwnerList:
        value.text = c.MemoMajitel->text();
        break;
    case FieldKind::IniFlag:
        value.partner = isChecked(w, "CBDualCore");
        break;
    case FieldKind::Memo:
    case FieldKind::UpperMemo:
        value.text = RecordControls::text(control);
        break;
    case FieldKind::DependentChoice:
        // A dependent choice records whether its partner control holds any text, then is read like
        // a plain choice.
        value.partner = !RecordControls::text(w.control(QLatin1String(field.partner))).isEmpty();
        [[fallthrough]];
    case FieldKind::Choice: {
        const auto* combo = qobject_cast<const QComboBox*>(control);
        const ChoiceList& list = *ChoiceLists::listFor(field.controlName());
        value.text = ChoiceBoxes::chosenText(combo, list);
        value.placeholderShown = ChoiceBoxes::showsPlaceholder(combo, list);
        break;
    }
    case FieldKind::CheckBoxFlag:
    case FieldKind::AddressFlag:
    case FieldKind::Radio:
        value.text = RecordControls::text(control);
        value.partner = isChecked(w, field.partner);
        break;
    case FieldKind::BuildDate:
        value.partner = w.buildDateSet();
        value.date = c.DatePickerSestaveno->date();
        // The hidden memo holds the text as stored (loaded or last written).
        value.text = c.Memo1->toPlainText();
        break;
    }
    return value;
}

// Inclusive on both ends: a pass of steps 2 to 5 takes the rows with writeStep 2, 3, 4 and 5.
bool inPass(const RecordSave::Pass& pass, const OwnerField& field) {
    return field.writeStep >= pass.firstStep && field.writeStep <= pass.lastStep;
}

} // namespace

namespace RecordSave {

OwnerRecordValue gather(const TFormHlavni& w) {
    const TFormHlavniControls& c = w;
    OwnerRecordValue record;
    record.owner = c.MemoMajitel->text();
    for (const OwnerField& field : OwnerFields::fields())
        record[field] = gatherField(w, c, field);
    return record;
}

// The gathered owner name is replaced by the owner argument, so the pass can be written under a
// name other than the one in MemoMajitel.
Pass prepare(const TFormHlavni& w, const QString& owner, int firstStep, int lastStep) {
    Pass pass{RecordWriter::asStored(gather(w)), {}, firstStep, lastStep};
    pass.done.fill(FieldWrite::Kept);
    pass.record.owner = owner;
    return pass;
}

void show(TFormHlavni& w, const Pass& pass) {
    TFormHlavniControls& c = w;
    for (const OwnerField& field : OwnerFields::fields()) {
        if (!inPass(pass, field))
            continue;
        QWidget* control = w.control(field.controlName());
        const FieldValue& value = pass.record[field];
        // Outcomes are indexed by writeStep less one, so step 1, the owner-list row, is element 0.
        const FieldWrite done = pass.done[size_t(field.writeStep - 1)];
        switch (field.kind) {
        case FieldKind::UpperMemo:
            RecordControls::setText(control, value.text);
            break;
        case FieldKind::BuildDate:
            if (value.partner)
                c.Memo1->setPlainText(value.text);
            break;
        case FieldKind::Choice:
        case FieldKind::DependentChoice:
            if (done == FieldWrite::Written) {
                // The list keeps only the stored item.
                auto* combo = qobject_cast<QComboBox*>(control);
                combo->clear();
                combo->addItem(value.text);
                combo->setCurrentIndex(0);
            }
            break;
        case FieldKind::CheckBoxFlag:
        case FieldKind::AddressFlag:
        case FieldKind::Radio:
            // A flag or radio memo whose file was removed is emptied, so the screen matches the
            // store.
            if (done == FieldWrite::Removed)
                RecordControls::setText(control, QString());
            break;
        default:
            break;
        }
    }
}

Result<Pass> writePass(TFormHlavni& window, const QString& owner, const QStringList& alsoRemoved) {
    Pass pass = prepare(window, owner);
    const Result<RecordWriter::Outcome> done = OwnerStore::save(pass.record, alsoRemoved);
    if (!done)
        return done.failure();
    pass.done = *done;
    show(window, pass);
    return pass;
}

} // namespace RecordSave
