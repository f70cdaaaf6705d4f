/*
 * Writes the window's record straight from its controls to the owner's files, one row of the field
 * table at a time in table order, limited to an inclusive range of write steps. Each row's kind
 * picks its rule: write, remove, or leave the file as it is. Several rules also change the control
 * so it shows what was stored, such as the upper-cased memo, a list narrowed to the stored item,
 * or a memo cleared with its file.
 */
#include "record/RecordWriter.h"

#include "common/DateForm.h"
#include "common/Folders.h"
#include "common/OwnerRecord.h"
#include "common/TextFile.h"
#include "core/OwnerFields.h"
#include "record/ChoiceLists.h"
#include "record/RecordControls.h"
#include "record/TFormHlavni.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QLocale>

namespace {

// Only an existing file is removed; the result of the remove call is not checked.
void removeFile(const QString& path) {
    if (TextFile::exists(path))
        TextFile::remove(path);
}

void writeChoice(QComboBox* combo, const ChoiceList& list, const QString& path) {
    const QString chosen = ChoiceLists::chosenText(combo, list);
    // No choice leaves the file as it was: it is neither written nor removed.
    if (chosen.isEmpty())
        return;
    TextFile::writeText(path, OwnerFields::choiceFileText(chosen));
    // The list keeps only the stored item.
    combo->clear();
    combo->addItem(chosen);
    combo->setCurrentIndex(0);
}

bool isChecked(TFormHlavni& w, const char* name) {
    auto* button = qobject_cast<QAbstractButton*>(w.control(QLatin1String(name)));
    return button && button->isChecked();
}

void writeField(TFormHlavni& w, const OwnerField& field, const QString& owner) {
    QWidget* control = w.control(field.controlName());
    // The owner-list row has no suffix; its file holds the owner name itself.
    if (field.kind == FieldKind::OwnerList) {
        TextFile::writeText(OwnerRecord::ownerListPath(owner), owner);
        return;
    }
    const QString path = OwnerRecord::dataPath(owner, field.suffixText());
    switch (field.kind) {
    case FieldKind::OwnerList:
        break;
    case FieldKind::UpperMemo:
        // Upper-cased in the system locale and written back to the control, so the fallthrough
        // stores and shows the same text.
        RecordControls::setText(control, QLocale::system().toUpper(RecordControls::text(control)));
        [[fallthrough]];
    case FieldKind::Memo: {
        const QString text = RecordControls::text(control);
        if (text.isEmpty())
            removeFile(path);
        else
            TextFile::writeText(path, OwnerFields::memoFileText(text));
        break;
    }
    case FieldKind::Choice:
        writeChoice(qobject_cast<QComboBox*>(control), *ChoiceLists::listFor(field.controlName()), path);
        break;
    case FieldKind::DependentChoice:
        // Never deleted: an emptied component name keeps its choices.
        if (!RecordControls::text(w.control(QLatin1String(field.partner))).isEmpty())
            writeChoice(qobject_cast<QComboBox*>(control), *ChoiceLists::listFor(field.controlName()), path);
        break;
    case FieldKind::CheckBoxFlag:
    case FieldKind::AddressFlag: {
        // The two flags are opposites: a check-box flag is kept while its partner is checked, and
        // an address flag while its partner is not checked.
        const bool present = field.kind == FieldKind::CheckBoxFlag ? isChecked(w, field.partner)
                                                                   : !isChecked(w, field.partner);
        if (present) {
            TextFile::writeText(path, OwnerFields::memoFileText(RecordControls::text(control)));
        } else {
            removeFile(path);
            RecordControls::setText(control, QString());
        }
        break;
    }
    case FieldKind::Radio:
        if (isChecked(w, field.partner)) {
            const QString text = RecordControls::text(control);
            // A checked radio button with an empty memo writes nothing and leaves any earlier file
            // in place.
            if (!text.isEmpty())
                TextFile::writeText(path, OwnerFields::memoFileText(text));
        } else {
            removeFile(path);
            RecordControls::setText(control, QString());
        }
        break;
    case FieldKind::BuildDate:
        // With no build date set, the file is left as it is; only a set date writes the file and
        // puts the formatted date in the hidden memo.
        if (w.buildDateSet()) {
            const QDate date = w.DatePickerSestaveno->date();
            w.Memo1->setPlainText(DateForm::format(date));
            TextFile::writeText(path, OwnerFields::buildDateFileText(date));
        }
        break;
    case FieldKind::IniFlag:
        if (isChecked(w, "CBDualCore"))
            TextFile::writeText(path, OwnerFields::dualCoreFileText());
        else
            removeFile(path);
        break;
    }
}

} // namespace

namespace RecordWriter {

void prepareFolders() {
    Folders::ensureFolder(Folders::documentsFolder());
    Folders::ensureFolder(Folders::dataFolder());
}

void writePass(TFormHlavni& window, const QString& owner, int firstStep, int lastStep) {
    for (const OwnerField& field : OwnerFields::fields())
        if (field.writeStep >= firstStep && field.writeStep <= lastStep)
            writeField(window, field, owner);
}

} // namespace RecordWriter
