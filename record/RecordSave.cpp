#include "record/RecordSave.h"

#include "common/DateForm.h"
#include "record/ChoiceLists.h"
#include "record/RecordControls.h"
#include "record/TFormHlavni.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QLocale>

namespace {

bool isChecked(TFormHlavni& w, const char* name) {
    auto* button = qobject_cast<QAbstractButton*>(w.control(QLatin1String(name)));
    return button && button->isChecked();
}

void writeField(TFormHlavni& w, const OwnerField& field, const QString& owner) {
    QWidget* control = w.control(field.controlName());
    if (field.kind == FieldKind::UpperMemo)
        RecordControls::setText(control, QLocale::system().toUpper(RecordControls::text(control)));
    const FieldValue value = RecordSave::gather(w, field);
    if (field.kind == FieldKind::BuildDate && value.partner)
        w.Memo1->setPlainText(DateForm::format(value.date));
    const FieldWrite done = RecordWriter::writeField(field, value, owner);
    switch (field.kind) {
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
        if (done == FieldWrite::Removed)
            RecordControls::setText(control, QString());
        break;
    default:
        break;
    }
}

} // namespace

namespace RecordSave {

FieldValue gather(TFormHlavni& w, const OwnerField& field) {
    QWidget* control = w.control(field.controlName());
    FieldValue value;
    switch (field.kind) {
    case FieldKind::OwnerList:
        break;
    case FieldKind::IniFlag:
        value.partner = isChecked(w, "CBDualCore");
        break;
    case FieldKind::Memo:
    case FieldKind::UpperMemo:
        value.text = RecordControls::text(control);
        break;
    case FieldKind::DependentChoice:
        value.partner = !RecordControls::text(w.control(QLatin1String(field.partner))).isEmpty();
        [[fallthrough]];
    case FieldKind::Choice:
        value.text = ChoiceLists::chosenText(qobject_cast<QComboBox*>(control),
                                             *ChoiceLists::listFor(field.controlName()));
        break;
    case FieldKind::CheckBoxFlag:
    case FieldKind::AddressFlag:
    case FieldKind::Radio:
        value.text = RecordControls::text(control);
        value.partner = isChecked(w, field.partner);
        break;
    case FieldKind::BuildDate:
        value.partner = w.buildDateSet();
        value.date = w.DatePickerSestaveno->date();
        break;
    }
    return value;
}

void writePass(TFormHlavni& window, const QString& owner, int firstStep, int lastStep) {
    for (const OwnerField& field : OwnerFields::fields())
        if (field.writeStep >= firstStep && field.writeStep <= lastStep)
            writeField(window, field, owner);
}

} // namespace RecordSave
