#include "record/RecordLoader.h"

#include "common/Clock.h"
#include "common/DateForm.h"
#include "record/ChoiceBoxes.h"
#include "record/RecordControls.h"
#include "record/TFormHlavni.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {

void loadChoice(QComboBox* combo, const ChoiceList& list, const FieldValue& value) {
    if (value.stored) {
        // A text that equals no item leaves the list empty, without placeholder.
        ChoiceBoxes::selectStored(combo, list, value.text);
        return;
    }
    if (!list.hasPlaceholder()) {
        combo->clear();
    } else if (list.missingFileFullList) {
        ChoiceBoxes::fill(combo, list, true, list.count());
    } else {
        combo->clear();
        combo->addItem(list.placeholder());
        combo->setCurrentIndex(0);
    }
}

void loadSoftware(TFormHlavni& w, const OwnerField& field, const FieldValue& value) {
    auto* box = qobject_cast<QCheckBox*>(w.control(QLatin1String(field.partner)));
    QWidget* memo = w.control(field.controlName());
    RecordControls::setText(memo, value.stored ? value.text : QString());
    // The box's own reaction shows or hides the memo.
    box->setChecked(value.stored);
    memo->setVisible(value.stored);
}

// The radio buttons' reactions would enable a field and move the focus:
// they are kept out and the fields set here.
void checkNetworkKind(TFormHlavniControls& c, bool domain) {
    const QSignalBlocker domainBlocker(c.RBDomena);
    const QSignalBlocker groupBlocker(c.RBSkupina);
    (domain ? c.RBDomena : c.RBSkupina)->setChecked(true);
    (domain ? c.RBSkupina : c.RBDomena)->setChecked(false);
}

} // namespace

namespace RecordLoader {

Outcome apply(TFormHlavni& w, const OwnerRecordValue& record) {
    TFormHlavniControls& c = w;
    Outcome outcome;
    bool domainStored = false;
    bool addressStored = false;
    for (const OwnerField* row : OwnerFields::readOrder()) {
        const OwnerField& field = *row;
        const FieldValue& value = record[field];
        QWidget* control = w.control(field.controlName());
        switch (field.read) {
        case ReadRule::OwnerName:
            break;
        case ReadRule::MemoText:
            RecordControls::setText(control, value.stored ? value.text : QString());
            break;
        case ReadRule::ChoiceLine:
            loadChoice(qobject_cast<QComboBox*>(control), *ChoiceLists::listFor(field.controlName()), value);
            break;
        case ReadRule::SoftwareFlag:
            loadSoftware(w, field, value);
            break;
        case ReadRule::DomainOrGroup: {
            const bool domainRow = control == c.MemoDomena;
            if (domainRow) {
                domainStored = value.stored;
                if (value.stored) {
                    checkNetworkKind(c, true);
                    c.MemoDomena->setText(value.text);
                    c.MemoSkupina->clear();
                }
            } else if (value.stored) {
                // Read second, so a workgroup file wins over a domain file.
                checkNetworkKind(c, false);
                c.MemoSkupina->setText(value.text);
                c.MemoDomena->clear();
            } else if (!domainStored) {
                checkNetworkKind(c, false);
                c.MemoDomena->clear();
                c.MemoSkupina->clear();
            }
            break;
        }
        case ReadRule::Address: {
            // The DHCP box's reaction would enable the address fields.
            const QSignalBlocker blocker(c.CBDHCP);
            if (value.stored) {
                addressStored = true;
                c.CBDHCP->setChecked(false);
            } else if (control == c.MemoMaska && !addressStored) {
                c.CBDHCP->setChecked(true);
            }
            RecordControls::setText(control, value.stored ? value.text : QString());
            break;
        }
        case ReadRule::DualCore:
            c.CBDualCore->setChecked(value.partner);
            break;
        case ReadRule::BuildDate: {
            std::optional<QDate> date;
            if (value.stored) {
                c.Memo1->setPlainText(value.text);
                date = DateForm::parse(value.text);
                if (!date)
                    outcome.invalidBuildDate = value.text;
            } else {
                c.Memo1->clear();
            }
            c.DatePickerSestaveno->setDate(date ? *date : Clock::today());
            c.BtnNastaveniSestaveni->setVisible(!date);
            break;
        }
        }
    }
    for (QWidget* field : {static_cast<QWidget*>(c.MemoDomena), static_cast<QWidget*>(c.MemoSkupina),
                           static_cast<QWidget*>(c.MemoIPAdresa), static_cast<QWidget*>(c.MemoMaska)})
        field->setEnabled(false);
    w.m_loadedRecord = record;
    return outcome;
}

void applyImport(TFormHlavni& w, const HardwareList::Import& imported) {
    TFormHlavniControls& c = w;
    for (const OwnerField* row : imported.fields()) {
        const OwnerField& field = *row;
        const FieldValue& value = imported.record[field];
        QWidget* control = w.control(field.controlName());
        switch (field.kind) {
        case FieldKind::OwnerList:
        case FieldKind::Memo:
        case FieldKind::UpperMemo:
            RecordControls::setText(control, value.text);
            break;
        case FieldKind::CheckBoxFlag: // a hardware list names no software
            break;
        case FieldKind::BuildDate:
            if (value.partner) {
                c.DatePickerSestaveno->setDate(value.date);
                c.BtnNastaveniSestaveni->setVisible(false);
            }
            break;
        case FieldKind::Choice:
        case FieldKind::DependentChoice: {
            // The item's place in the fixed list, as the add mode fills it;
            // a list holding fewer items keeps its choice.
            auto* combo = qobject_cast<QComboBox*>(control);
            const int index = ChoiceLists::listFor(field.controlName())->indexOf(value.text);
            if (index >= 0 && index < combo->count())
                combo->setCurrentIndex(index);
            break;
        }
        case FieldKind::IniFlag:
            c.CBDualCore->setChecked(value.partner);
            break;
        case FieldKind::Radio:
            RecordControls::setText(control, value.text);
            // Between the two texts: the chosen button's reaction empties
            // the other field, whose text is set after it.
            if (control == c.MemoDomena)
                (value.partner ? c.RBDomena : c.RBSkupina)->setChecked(true);
            break;
        case FieldKind::AddressFlag:
            RecordControls::setText(control, value.text);
            // After both texts: unchecking enables the address fields with
            // the list's texts; checking then empties and disables them.
            if (control == c.MemoMaska) {
                c.CBDHCP->setChecked(false);
                if (value.partner)
                    c.CBDHCP->setChecked(true);
            }
            break;
        }
    }
}

} // namespace RecordLoader
