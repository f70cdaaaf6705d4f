#include "record/RecordLoader.h"

#include "common/Clock.h"
#include "common/DateForm.h"
#include "record/ChoiceLists.h"
#include "record/RecordControls.h"
#include "record/TFormHlavni.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {

void loadChoice(QComboBox* combo, const ChoiceList& list, const RecordReader::StoredValue& stored) {
    if (stored.present) {
        // A text that equals no item leaves the list empty, without placeholder.
        ChoiceLists::selectStored(combo, list, stored.value);
        return;
    }
    if (!list.hasPlaceholder()) {
        combo->clear();
    } else if (list.missingFileFullList) {
        ChoiceLists::fill(combo, list, true, list.count());
    } else {
        combo->clear();
        combo->addItem(list.placeholder());
        combo->setCurrentIndex(0);
    }
}

void loadSoftware(TFormHlavni& w, const OwnerField& field, const RecordReader::StoredValue& stored) {
    auto* box = qobject_cast<QCheckBox*>(w.control(QLatin1String(field.partner)));
    QWidget* memo = w.control(field.controlName());
    RecordControls::setText(memo, stored.present ? stored.value : QString());
    // The box's own reaction shows or hides the memo.
    box->setChecked(stored.present);
    memo->setVisible(stored.present);
}

// The radio buttons' reactions would enable a field and move the focus:
// they are kept out and the fields set here.
void checkNetworkKind(TFormHlavni& w, bool domain) {
    const QSignalBlocker domainBlocker(w.RBDomena);
    const QSignalBlocker groupBlocker(w.RBSkupina);
    (domain ? w.RBDomena : w.RBSkupina)->setChecked(true);
    (domain ? w.RBSkupina : w.RBDomena)->setChecked(false);
}

} // namespace

namespace RecordLoader {

Outcome load(TFormHlavni& window, const QString& owner) {
    return RecordLoader::apply(window, RecordReader::read(owner));
}

Outcome apply(TFormHlavni& w, const std::vector<RecordReader::StoredValue>& values) {
    Outcome outcome;
    bool domainStored = false;
    bool addressStored = false;
    for (const RecordReader::StoredValue& stored : values) {
        const OwnerField& field = *stored.field;
        QWidget* control = w.control(field.controlName());
        switch (field.read) {
        case ReadRule::OwnerName:
            break;
        case ReadRule::MemoText:
            RecordControls::setText(control, stored.present ? stored.value : QString());
            break;
        case ReadRule::ChoiceLine:
            loadChoice(qobject_cast<QComboBox*>(control), *ChoiceLists::listFor(field.controlName()), stored);
            break;
        case ReadRule::SoftwareFlag:
            loadSoftware(w, field, stored);
            break;
        case ReadRule::DomainOrGroup: {
            const bool domainRow = control == w.MemoDomena;
            if (domainRow) {
                domainStored = stored.present;
                if (stored.present) {
                    checkNetworkKind(w, true);
                    w.MemoDomena->setText(stored.value);
                    w.MemoSkupina->clear();
                }
            } else if (stored.present) {
                // Read second, so a workgroup file wins over a domain file.
                checkNetworkKind(w, false);
                w.MemoSkupina->setText(stored.value);
                w.MemoDomena->clear();
            } else if (!domainStored) {
                checkNetworkKind(w, false);
                w.MemoDomena->clear();
                w.MemoSkupina->clear();
            }
            break;
        }
        case ReadRule::Address: {
            // The DHCP box's reaction would enable the address fields.
            const QSignalBlocker blocker(w.CBDHCP);
            if (stored.present) {
                addressStored = true;
                w.CBDHCP->setChecked(false);
            } else if (control == w.MemoMaska && !addressStored) {
                w.CBDHCP->setChecked(true);
            }
            RecordControls::setText(control, stored.present ? stored.value : QString());
            break;
        }
        case ReadRule::DualCore:
            w.CBDualCore->setChecked(stored.value == QLatin1String("1"));
            break;
        case ReadRule::BuildDate: {
            std::optional<QDate> date;
            if (stored.present) {
                w.Memo1->setPlainText(stored.value);
                date = DateForm::parse(stored.value);
                if (!date)
                    outcome.invalidBuildDate = stored.value;
            } else {
                w.Memo1->clear();
            }
            w.DatePickerSestaveno->setDate(date ? *date : Clock::today());
            w.BtnNastaveniSestaveni->setVisible(!date);
            break;
        }
        }
    }
    for (QWidget* field : {static_cast<QWidget*>(w.MemoDomena), static_cast<QWidget*>(w.MemoSkupina),
                           static_cast<QWidget*>(w.MemoIPAdresa), static_cast<QWidget*>(w.MemoMaska)})
        field->setEnabled(false);
    return outcome;
}

} // namespace RecordLoader
