/*
 * Binds the owner record's fields to the main window's controls and switches that form between its
 * three work modes. The constructor finds each field's control and partner by name once, and every
 * later method goes through that map; it also builds the input list, the software rows, three
 * hidden warranty pictures per component slot and the per-mode table of buttons, menus and labels.
 * fill loads a stored record, fillImport loads a hardware list, gather reads the controls back
 * into a record, and showWritten brings the controls in line with what a write stored. apply runs
 * the mode's own steps first and then the mode table; mismatches checks a form against the field
 * table.
 */
#include "record/OwnerRecordForm.h"

#include "common/Clock.h"
#include "common/DateForm.h"
#include "core/record/ChoiceLists.h"
#include "core/record/OwnerFields.h"
#include "record/ChoiceBoxes.h"
#include "record/RecordControls.h"
#include "record/StatusImages.h"
#include "widgets/FormControls.h"
#include "widgets/Memo.h"
#include "widgets/Widgets.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {

// The hidden memo that keeps the build date's text as it was stored.
const char* const kBuildDateText = "Memo1";

// A memo here is any single-line or multi-line text edit; mismatches uses this for every memo-like
// row.
bool isMemo(const QObject* control) {
    return qobject_cast<const QLineEdit*>(control) || qobject_cast<const QPlainTextEdit*>(control);
}

// The radio rows (domain, then workgroup) and the address rows, in the
// loading order: the later stored radio row wins, the last one is chosen
// when none is stored; the DHCP box is checked when no address is stored.
std::vector<const OwnerField*> rowsOfKind(FieldKind kind) {
    // The rows keep readOrder's order, so back() is the row fill reads last.
    std::vector<const OwnerField*> rows;
    for (const OwnerField* field : OwnerFields::readOrder())
        if (field->kind == kind)
            rows.push_back(field);
    return rows;
}

// Built on the first call and kept for the run; front() is the domain row and back() the workgroup
// row, as the loading order above gives them.
const std::vector<const OwnerField*>& radioRows() {
    static const std::vector<const OwnerField*> rows = rowsOfKind(FieldKind::Radio);
    return rows;
}

const std::vector<const OwnerField*>& addressRows() {
    static const std::vector<const OwnerField*> rows = rowsOfKind(FieldKind::AddressFlag);
    return rows;
}

// With nothing stored, a list without a placeholder ends up empty. A list flagged
// missingFileFullList gets its full list with index list.count(), the same index enterAddNewOwner
// uses for a placeholder list. Any other list holds the placeholder alone.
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

// A null or non-button control reads as unchecked.
bool isChecked(const QWidget* control) {
    const auto* button = qobject_cast<const QAbstractButton*>(control);
    return button && button->isChecked();
}

} // namespace

OwnerRecordForm::OwnerRecordForm(const FormControls& form)
    : m_form{form.get<MemoLine>("MemoMajitel"),
             form.get<MemoText>("Memo1"),
             form.get<QCheckBox>("CBDHCP"),
             form.get<QCheckBox>("CBDualCore"),
             form.get<QDateEdit>("DatePickerSestaveno"),
             form.get<QPushButton>("BtnNastaveniSestaveni"),
             form.get<QPushButton>("BtnNastaveniSestaveniStorno"),
             form.get<QPushButton>("BtnUvodniPanel"),
             form.get<QPushButton>("BtnPoznamky"),
             form.get<QPushButton>("BtnUzivatelskeProfily"),
             form.get<QPushButton>("BtnZakladniDeskaDetaily"),
             form.get<QPushButton>("BtnSeriovaCisla")} {
    // The client area supplies the warranty pictures' places and the button colour their pixmaps
    // are drawn on.
    const QWidget& root = *form.get<QWidget>("ClientArea");
    const auto find = [&form](const char* name) { return form.get<QWidget>(name); };
    // First pass: every field's control and, where the partner name is not empty, its partner go
    // into the name map that control() reads.
    for (const OwnerField& field : OwnerFields::fields()) {
        m_controls.insert(field.controlName(), find(field.control));
        if (*field.partner)
            m_controls.insert(QLatin1String(field.partner), find(field.partner));
    }
    // Second pass over the finished map: the inputs each mode enables or disables, plus the
    // software rows that clear() resets. Check-box and radio rows add their partner to the inputs
    // here.
    for (const OwnerField& field : OwnerFields::fields()) {
        m_inputs.append(control(field.controlName()));
        if (field.kind == FieldKind::CheckBoxFlag || field.kind == FieldKind::Radio)
            m_inputs.append(control(QLatin1String(field.partner)));
        if (field.kind == FieldKind::CheckBoxFlag)
            m_softwareRows.push_back({qobject_cast<QCheckBox*>(control(QLatin1String(field.partner))),
                                      control(field.controlName())});
    }
    // The address rows share the DHCP box as partner, so it is added once here, together with the
    // two build-date buttons.
    m_inputs.append({m_form.CBDHCP, m_form.BtnNastaveniSestaveni, m_form.BtnNastaveniSestaveniStorno});

    // Each slot's three status pictures, one over the other in the place
    // the form keeps for them.
    const QColor background = root.palette().color(QPalette::Button);
    // warrantyImage picks a picture by size_t(status), so this order has to follow
    // WarrantyStatus's values.
    const std::array<WarrantyStatus, 3> states{WarrantyStatus::Valid, WarrantyStatus::Expired,
                                               WarrantyStatus::LastDay};
    for (size_t index = 0; index < componentSlots().size(); ++index) {
        const ComponentSlot& slot = componentSlots()[index];
        // The place's name is WarrantyImages followed by the slot's key; the three labels are
        // stacked in it.
        QWidget* place = root.findChild<QWidget*>(QLatin1String("WarrantyImages") + QLatin1String(slot.key));
        const std::array<QString, 3> names{slot.validImage(), slot.expiredImage(), slot.lastDayImage()};
        for (size_t i = 0; i < 3; ++i) {
            auto* image = new QLabel(place);
            image->setObjectName(names[i]);
            // Each picture is 15 by 15 and starts hidden; showWarrantyStatus shows at most one per
            // slot.
            image->setFixedSize(15, 15);
            image->setPixmap(warrantyStatusPixmap(states[i], background));
            image->hide();
            m_warrantyImages[index][i] = image;
        }
    }

    // Each cell says whether apply shows or hides the control, enables or disables it, and whether
    // it turns bold; Keep leaves that property untouched.
    constexpr ModeCell show{Shown::Show, Able::Keep, false};
    constexpr ModeCell showBold{Shown::Show, Able::Keep, true};
    constexpr ModeCell hide{Shown::Hide, Able::Keep, false};
    constexpr ModeCell enable{Shown::Keep, Able::Enable, false};
    constexpr ModeCell disable{Shown::Keep, Able::Disable, false};
    constexpr ModeCell keep{};
    struct NamedRow {
        const char* control; // a widget, an action or a menu (its item in the menu bar)
        std::array<ModeCell, 3> modes;
    };
    // clang-format off
    const NamedRow rows[] = {
        //                              AddNewOwner  SelectOwner  EditCurrentOwner
        {"BtnPridat",                  {{showBold,   hide,        hide}}},
        {"BtnUlozit",                  {{hide,       hide,        showBold}}},
        {"BtnUpravit",                 {{hide,       show,        hide}}},
        {"BtnSmazat",                  {{hide,       show,        hide}}},
        {"BtnNovyMajitel",             {{hide,       show,        hide}}},
        {"BtnUvodniPanel",             {{show,       show,        hide}}},
        {"Konec3",                     {{disable,    enable,      disable}}},
        {"Nstroje1",                   {{enable,     enable,      disable}}},
        {"TiskSeznamu",                {{disable,    enable,      keep}}},
        {"Zruka1",                     {{disable,    enable,      keep}}},
        {"Importovatdetekovandata1",   {{enable,     disable,     keep}}},
        {"Smazatve1",                  {{{Shown::Show, Able::Disable, false}, {Shown::Show, Able::Enable, false}, hide}}},
        {"Label30",                    {{show,       hide,        hide}}},
        {"Label31",                    {{hide,       show,        hide}}},
        {"Label32",                    {{hide,       hide,        show}}},
    };
    // clang-format on
    for (const NamedRow& row : rows) {
        // A menu is stored as its menu action, so apply enables or hides its item in the menu bar
        // rather than the popup.
        QObject* control = form.get<QObject>(row.control);
        if (auto* menu = qobject_cast<QMenu*>(control))
            control = menu->menuAction();
        m_modeTable.push_back({control, row.modes});
    }
}

// Null for a name that no field or partner gave.
QWidget* OwnerRecordForm::control(const QString& name) const {
    return m_controls.value(name);
}

// Null when the partner is missing or is not a button.
QAbstractButton* OwnerRecordForm::partnerButton(const OwnerField& field) const {
    return qobject_cast<QAbstractButton*>(control(QLatin1String(field.partner)));
}

// The build date counts as set while its set button is hidden: fill hides it once a stored date
// parses, fillImport once a list gives a date.
bool OwnerRecordForm::buildDateSet() const {
    return m_form.BtnNastaveniSestaveni->isHidden();
}

// Filling

OwnerRecordForm::Filled OwnerRecordForm::fill(const OwnerRecordValue& record) {
    // Returns the unparsable build-date text, if any, so the caller can report it. radioStored and
    // addressStored carry across rows, which is why readOrder's order matters.
    Filled filled;
    bool radioStored = false;
    bool addressStored = false;
    for (const OwnerField* row : OwnerFields::readOrder()) {
        const OwnerField& field = *row;
        const FieldValue& value = record[field];
        QWidget* input = control(field.controlName());
        switch (field.read) {
        case ReadRule::OwnerName:
            break;
        case ReadRule::MemoText:
            RecordControls::setText(input, value.stored ? value.text : QString());
            break;
        case ReadRule::ChoiceLine:
            loadChoice(qobject_cast<QComboBox*>(input), *ChoiceLists::listFor(field.controlName()), value);
            break;
        case ReadRule::SoftwareFlag:
            RecordControls::setText(input, value.stored ? value.text : QString());
            // The box's own reaction shows or hides the memo.
            partnerButton(field)->setChecked(value.stored);
            input->setVisible(value.stored);
            break;
        case ReadRule::DomainOrGroup: {
            // The later stored row wins; with none stored, the last one
            // (the workgroup) is chosen. The radio buttons' reactions would
            // enable a field and move the focus: they are kept out.
            radioStored = radioStored || value.stored;
            // Example with domain stored and workgroup not: the domain row checks its button,
            // empties the workgroup text and sets its own; the workgroup row then breaks because
            // radioStored is true. With neither stored, only the workgroup row runs: it checks its
            // button and empties both texts.
            const bool last = row == radioRows().back();
            if (!value.stored && !(last && !radioStored))
                break;
            // The blockers live until the end of this case, so no toggled reaction fires while the
            // buttons change.
            std::vector<QSignalBlocker> blockers;
            for (const OwnerField* radio : radioRows())
                blockers.emplace_back(partnerButton(*radio));
            partnerButton(field)->setChecked(true);
            for (const OwnerField* radio : radioRows()) {
                if (radio != row)
                    partnerButton(*radio)->setChecked(false);
                // The chosen row keeps its text only when it was stored; a row chosen by default
                // is emptied too.
                if (radio != row || !value.stored)
                    RecordControls::setText(control(radio->controlName()), QString());
            }
            if (value.stored)
                RecordControls::setText(input, value.text);
            break;
        }
        case ReadRule::Address: {
            // The DHCP box's reaction would enable the address fields.
            QAbstractButton* dhcp = partnerButton(field);
            // Any stored address unchecks DHCP. With none stored, DHCP is checked at the last
            // address row, after every row has had its chance.
            const QSignalBlocker blocker(dhcp);
            if (value.stored) {
                addressStored = true;
                dhcp->setChecked(false);
            } else if (row == addressRows().back() && !addressStored) {
                dhcp->setChecked(true);
            }
            RecordControls::setText(input, value.stored ? value.text : QString());
            break;
        }
        // The dual-core box follows the value's partner flag, not whether a text was stored.
        case ReadRule::DualCore:
            qobject_cast<QAbstractButton*>(input)->setChecked(value.partner);
            break;
        // The stored text is kept verbatim in the hidden memo. A text that does not parse is
        // reported and the picker shows today; the set button stays visible whenever no valid date
        // was read.
        case ReadRule::BuildDate: {
            std::optional<QDate> date;
            if (value.stored) {
                m_form.Memo1->setPlainText(value.text);
                date = DateForm::parse(value.text);
                if (!date)
                    filled.invalidBuildDate = value.text;
            } else {
                m_form.Memo1->clear();
            }
            qobject_cast<QDateEdit*>(input)->setDate(date ? *date : Clock::today());
            partnerButton(field)->setVisible(!date);
            break;
        }
        }
    }
    // After a load every radio and address memo is disabled; enterEditCurrentOwner and
    // enableForEdit later enable them by their buttons' state.
    for (const OwnerField& field : OwnerFields::fields())
        if (field.kind == FieldKind::Radio || field.kind == FieldKind::AddressFlag)
            control(field.controlName())->setEnabled(false);
    return filled;
}

// Only the fields the import names are touched; every other control keeps its content.
void OwnerRecordForm::fillImport(const HardwareList::Import& imported) {
    for (const OwnerField* row : imported.fields()) {
        const OwnerField& field = *row;
        const FieldValue& value = imported.record[field];
        QWidget* input = control(field.controlName());
        switch (field.kind) {
        case FieldKind::OwnerList:
        case FieldKind::Memo:
        case FieldKind::UpperMemo:
            RecordControls::setText(input, value.text);
            break;
        case FieldKind::CheckBoxFlag: // a hardware list names no software
            break;
        case FieldKind::BuildDate:
            // Without an imported date, the picker and its set button are left as they are.
            if (value.partner) {
                qobject_cast<QDateEdit*>(input)->setDate(value.date);
                partnerButton(field)->setVisible(false);
            }
            break;
        case FieldKind::Choice:
        case FieldKind::DependentChoice: {
            // The item's place in the fixed list, as the add mode fills it;
            // a list holding fewer items keeps its choice.
            auto* combo = qobject_cast<QComboBox*>(input);
            // The fixed list's position is used as the combo's index, which holds only while the
            // combo lists the fixed list in order.
            const int index = ChoiceLists::listFor(field.controlName())->indexOf(value.text);
            if (index >= 0 && index < combo->count())
                combo->setCurrentIndex(index);
            break;
        }
        case FieldKind::IniFlag:
            qobject_cast<QAbstractButton*>(input)->setChecked(value.partner);
            break;
        case FieldKind::Radio:
            RecordControls::setText(input, value.text);
            // Between the two texts: the chosen button's reaction empties
            // the other field, whose text is set after it.
            if (row == radioRows().front())
                (value.partner ? partnerButton(field) : partnerButton(*radioRows().back()))->setChecked(true);
            break;
        case FieldKind::AddressFlag:
            RecordControls::setText(input, value.text);
            // After both texts: unchecking enables the address fields with
            // the list's texts; checking then empties and disables them.
            if (row == addressRows().back()) {
                // Unchecking first makes the following check a real change, so the box's reaction
                // runs even when DHCP was already checked; with partner false the fields stay
                // enabled with the list's texts.
                partnerButton(field)->setChecked(false);
                if (value.partner)
                    partnerButton(field)->setChecked(true);
            }
            break;
        }
    }
}

// Gathering

OwnerRecordValue OwnerRecordForm::gather() const {
    OwnerRecordValue record;
    // The owner name is read here rather than from a row, as fill also skips the OwnerName rule.
    record.owner = m_form.MemoMajitel->text();
    for (const OwnerField& field : OwnerFields::fields()) {
        const QWidget* input = control(field.controlName());
        FieldValue& value = record[field];
        switch (field.kind) {
        case FieldKind::OwnerList:
        case FieldKind::Memo:
        case FieldKind::UpperMemo:
            value.text = RecordControls::text(input);
            break;
        case FieldKind::IniFlag:
            value.partner = isChecked(input);
            break;
        case FieldKind::DependentChoice:
            // A dependent choice is flagged as present when its name memo holds text, then read
            // like any choice.
            value.partner = !RecordControls::text(control(QLatin1String(field.partner))).isEmpty();
            [[fallthrough]];
        case FieldKind::Choice: {
            const auto* combo = qobject_cast<const QComboBox*>(input);
            const ChoiceList& list = *ChoiceLists::listFor(field.controlName());
            value.text = ChoiceBoxes::chosenText(combo, list);
            value.placeholderShown = ChoiceBoxes::showsPlaceholder(combo, list);
            break;
        }
        case FieldKind::CheckBoxFlag:
        case FieldKind::AddressFlag:
        case FieldKind::Radio:
            value.text = RecordControls::text(input);
            value.partner = isChecked(control(QLatin1String(field.partner)));
            break;
        case FieldKind::BuildDate:
            // Set mirrors the hidden set button, see buildDateSet.
            value.partner = buildDateSet();
            value.date = qobject_cast<const QDateEdit*>(input)->date();
            // The hidden memo holds the text as stored (loaded or last written).
            value.text = m_form.Memo1->toPlainText();
            break;
        }
    }
    return record;
}

// done is indexed by field.index(), one outcome per field. Only upper memos, the build-date memo,
// written choices and removed flag or radio texts change; other controls already show what was
// written.
void OwnerRecordForm::showWritten(const OwnerRecordValue& stored, const RecordWriter::Outcome& done) {
    for (const OwnerField& field : OwnerFields::fields()) {
        QWidget* input = control(field.controlName());
        const FieldValue& value = stored[field];
        const FieldWrite write = done[field.index()];
        switch (field.kind) {
        case FieldKind::UpperMemo:
            RecordControls::setText(input, value.text);
            break;
        case FieldKind::BuildDate:
            // A set date refreshes the stored text; a removed one empties it, and any other
            // outcome keeps the old text.
            if (value.partner)
                m_form.Memo1->setPlainText(value.text);
            else if (write == FieldWrite::Removed)
                m_form.Memo1->clear();
            break;
        case FieldKind::Choice:
        case FieldKind::DependentChoice:
            if (write == FieldWrite::Written) {
                // The list keeps only the stored item.
                auto* combo = qobject_cast<QComboBox*>(input);
                // A written choice's combo is cut down to that single item, selected.
                combo->clear();
                combo->addItem(value.text);
                combo->setCurrentIndex(0);
            }
            break;
        case FieldKind::CheckBoxFlag:
        case FieldKind::AddressFlag:
        case FieldKind::Radio:
            if (write == FieldWrite::Removed)
                RecordControls::setText(input, QString());
            break;
        default:
            break;
        }
    }
}

void OwnerRecordForm::clear() {
    // Only memo texts and the owner list are emptied; choices, dates and radio buttons are left to
    // the mode code.
    for (const OwnerField& field : OwnerFields::fields())
        if (field.holdsMemoText() || field.kind == FieldKind::OwnerList)
            RecordControls::setText(control(field.controlName()), QString());
    // The software memos are hidden directly, not through the boxes' reactions.
    for (const SoftwareRow& row : m_softwareRows) {
        row.box->setChecked(false);
        row.memo->setVisible(false);
    }
}

// Work modes

void OwnerRecordForm::enterAddNewOwner() {
    // Enabled before anything else, so the later steps can disable single fields.
    for (QWidget* input : m_inputs)
        input->setEnabled(true);
    clear();
    for (const ChoiceControl& choice : ChoiceLists::controls()) {
        auto* combo = qobject_cast<QComboBox*>(control(QLatin1String(choice.control)));
        const ChoiceList& list = *choice.list;
        // A list with addModePlaceholder gets the index one past its items, list.count(); any
        // other list selects its addModeIndex.
        const int index = list.addModePlaceholder ? list.count() : list.addModeIndex;
        ChoiceBoxes::fill(combo, list, list.addModePlaceholder, index);
    }
    // The address fields follow the DHCP box even when it was checked already.
    m_form.CBDHCP->setChecked(true);
    // setChecked(true) emits nothing when the box was already checked, so the address fields are
    // emptied and disabled here instead.
    for (const OwnerField* row : addressRows()) {
        QWidget* address = control(row->controlName());
        RecordControls::setText(address, QString());
        address->setEnabled(false);
    }
    // The workgroup, the last radio row, is chosen.
    partnerButton(*radioRows().back())->setChecked(true);
    for (const OwnerField* row : radioRows()) {
        if (row == radioRows().back())
            continue;
        partnerButton(*row)->setChecked(false);
        RecordControls::setText(control(row->controlName()), QString());
        control(row->controlName())->setEnabled(false);
    }
    control(radioRows().back()->controlName())->setEnabled(true);
    m_form.CBDualCore->setChecked(false);
    // Both build-date buttons shown and the set button raised above the cancel button, so
    // buildDateSet reads false until a date is set.
    m_form.DatePickerSestaveno->setDate(Clock::today());
    m_form.BtnNastaveniSestaveni->show();
    m_form.BtnNastaveniSestaveniStorno->show();
    m_form.BtnNastaveniSestaveni->raise();
    for (QPushButton* button : {m_form.BtnPoznamky, m_form.BtnUzivatelskeProfily,
                                m_form.BtnZakladniDeskaDetaily, m_form.BtnSeriovaCisla})
        setBold(button, false);
    hideAllWarrantyImages();
}

void OwnerRecordForm::enterSelectOwner() {
    // Every input disabled; only the cancel button is shown and the set button raised, without
    // changing the record's contents.
    for (QWidget* input : m_inputs)
        input->setEnabled(false);
    m_form.BtnNastaveniSestaveniStorno->show();
    m_form.BtnNastaveniSestaveni->raise();
}

void OwnerRecordForm::enterEditCurrentOwner() {
    for (QWidget* input : m_inputs)
        input->setEnabled(true);
    // A field whose box or button is not chosen stays disabled.
    for (const OwnerField* row : addressRows())
        control(row->controlName())->setEnabled(!partnerButton(*row)->isChecked());
    for (const OwnerField* row : radioRows())
        control(row->controlName())->setEnabled(partnerButton(*row)->isChecked());
    m_form.BtnPoznamky->setEnabled(true);
    m_form.BtnZakladniDeskaDetaily->setEnabled(true);
}

void OwnerRecordForm::apply(WorkMode mode) {
    switch (mode) {
    case WorkMode::AddNewOwner:
        enterAddNewOwner();
        break;
    case WorkMode::SelectOwner:
        enterSelectOwner();
        break;
    case WorkMode::EditCurrentOwner:
        enterEditCurrentOwner();
        break;
    }
    // The table's column is the mode's value, so WorkMode's order must match the columns
    // AddNewOwner, SelectOwner, EditCurrentOwner. The table runs after the mode's own steps and so
    // has the last word on the controls it names.
    const size_t column = static_cast<size_t>(mode);
    for (const ModeRow& row : m_modeTable) {
        const ModeCell& cell = row.modes[column];
        // Actions are handled first: the cast to QWidget would fail for them.
        if (auto* action = qobject_cast<QAction*>(row.control)) {
            if (cell.able != Able::Keep)
                action->setEnabled(cell.able == Able::Enable);
            if (cell.shown != Shown::Keep)
                action->setVisible(cell.shown == Shown::Show);
            continue;
        }
        auto* widget = qobject_cast<QWidget*>(row.control);
        if (cell.able != Able::Keep)
            widget->setEnabled(cell.able == Able::Enable);
        if (cell.shown != Shown::Keep)
            widget->setVisible(cell.shown == Shown::Show);
        // Bold is only turned on here, never off. For example BtnUlozit turns bold in
        // EditCurrentOwner and is merely hidden in the other modes.
        if (cell.bold)
            setBold(widget, true);
    }
    // Select mode puts the focus on the start-panel button, the other modes on the owner name.
    if (mode == WorkMode::SelectOwner)
        m_form.BtnUvodniPanel->setFocus();
    else
        m_form.MemoMajitel->setFocus();
}

// Only the owner group is enabled by field here; every other input follows editOrder through the
// overload below.
void OwnerRecordForm::enableForEdit(const OwnerRecordValue& loaded) {
    // The owner group first: the name, which takes the focus, the contact,
    // the build date and its buttons.
    for (const OwnerField& field : OwnerFields::fields()) {
        if (!field.ownerGroup)
            continue;
        QWidget* input = control(field.controlName());
        input->setEnabled(true);
        if (field.kind == FieldKind::OwnerList)
            input->setFocus();
        if (field.kind == FieldKind::BuildDate) {
            partnerButton(field)->setEnabled(true);
            m_form.BtnNastaveniSestaveniStorno->setEnabled(true);
        }
    }
    for (const EditInput& input : OwnerFields::editOrder())
        enableForEdit(input, loaded);
}

// Partner entries are enabled outright. Combos are enabled and shown with the loaded value,
// address memos only while DHCP is unchecked, radio memos only while their button is chosen.
void OwnerRecordForm::enableForEdit(const EditInput& edit, const OwnerRecordValue& loaded) {
    QWidget* input = control(edit.controlName());
    const OwnerField& field = *edit.field;
    if (edit.partner) {
        input->setEnabled(true);
    } else if (auto* combo = qobject_cast<QComboBox*>(input)) {
        input->setEnabled(true);
        ChoiceBoxes::showForEdit(combo, *ChoiceLists::listFor(edit.controlName()), loaded[field]);
    } else if (field.kind == FieldKind::AddressFlag) {
        input->setEnabled(!partnerButton(field)->isChecked());
    } else if (field.kind == FieldKind::Radio) {
        input->setEnabled(partnerButton(field)->isChecked());
    } else {
        input->setEnabled(true);
    }
}

// Status images

QLabel* OwnerRecordForm::warrantyImage(const ComponentSlot& slot, WarrantyStatus status) const {
    // The slot's index is its place in componentSlots(), so slot must be an element of that array;
    // an index past the pictures gives null.
    const size_t index = size_t(&slot - componentSlots().data());
    if (index >= m_warrantyImages.size())
        return nullptr;
    return m_warrantyImages[index][size_t(status)];
}

// At most the picture that equals status is shown; nullopt hides all three.
void OwnerRecordForm::showWarrantyStatus(const ComponentSlot& slot, std::optional<WarrantyStatus> status) {
    for (const WarrantyStatus image :
         {WarrantyStatus::Valid, WarrantyStatus::Expired, WarrantyStatus::LastDay})
        warrantyImage(slot, image)->setVisible(status == image);
}

void OwnerRecordForm::hideAllWarrantyImages() {
    for (const ComponentSlot& slot : componentSlots())
        showWarrantyStatus(slot, std::nullopt);
}

// The form against the field table

QStringList OwnerRecordForm::mismatches(const QWidget& root) {
    // named gathers every control and partner the table expects, so the last check can find
    // widgets no row covers.
    QStringList problems;
    QStringList named;
    const auto expect = [&](const char* name, bool (*kind)(const QObject*), const char* what,
                            const OwnerField& field) {
        named << QLatin1String(name);
        const QList<QWidget*> found = root.findChildren<QWidget*>(QLatin1String(name));
        // Each expected name must match exactly one widget of the right type. Example: a memo row
        // whose control is missing gives a problem ending in found 0 times.
        if (found.size() != 1)
            problems << QStringLiteral("%1 (%2): %3 %4 found %5 times")
                            .arg(field.suffixText(), QLatin1String(field.control), QLatin1String(what),
                                 QLatin1String(name))
                            .arg(found.size());
        else if (!kind(found.first()))
            problems << QStringLiteral("%1: %2 is not a %3")
                            .arg(field.suffixText(), QLatin1String(name), QLatin1String(what));
    };
    const auto memo = [](const QObject* o) { return isMemo(o); };
    const auto choice = [](const QObject* o) {
        return qobject_cast<const QComboBox*>(o) && ChoiceLists::listFor(o->objectName());
    };
    const auto checkBox = [](const QObject* o) { return qobject_cast<const QCheckBox*>(o) != nullptr; };
    const auto radio = [](const QObject* o) { return qobject_cast<const QRadioButton*>(o) != nullptr; };
    const auto date = [](const QObject* o) { return qobject_cast<const QDateEdit*>(o) != nullptr; };
    const auto button = [](const QObject* o) { return qobject_cast<const QPushButton*>(o) != nullptr; };
    for (const OwnerField& field : OwnerFields::fields()) {
        switch (field.kind) {
        case FieldKind::OwnerList:
        case FieldKind::Memo:
        case FieldKind::UpperMemo:
            expect(field.control, memo, "memo", field);
            break;
        case FieldKind::Choice:
            expect(field.control, choice, "drop-down list with a fixed list", field);
            break;
        case FieldKind::DependentChoice:
            expect(field.control, choice, "drop-down list with a fixed list", field);
            // A dependent choice's name memo must itself be a field row's control, or gather would
            // read a control the map lacks.
            if (!OwnerFields::byControl(QLatin1String(field.partner)))
                problems << QStringLiteral("%1: its name memo %2 has no row")
                                .arg(field.suffixText(), QLatin1String(field.partner));
            break;
        case FieldKind::CheckBoxFlag:
        case FieldKind::AddressFlag:
            expect(field.control, memo, "memo", field);
            expect(field.partner, checkBox, "check box", field);
            break;
        case FieldKind::Radio:
            expect(field.control, memo, "memo", field);
            expect(field.partner, radio, "radio button", field);
            break;
        case FieldKind::BuildDate:
            expect(field.control, date, "date picker", field);
            expect(field.partner, button, "button", field);
            break;
        case FieldKind::IniFlag:
            expect(field.control, checkBox, "check box", field);
            break;
        }
    }
    // Every input of the form that holds a value belongs to a row.
    named << QLatin1String(kBuildDateText);
    // Any memo, combo, check box, radio button or date picker under root whose name is not in
    // named is reported. The hidden build-date memo is added to named just above because it has no
    // row.
    for (const QWidget* input : root.findChildren<QWidget*>()) {
        const bool holdsValue =
            qobject_cast<const MemoLine*>(input) || qobject_cast<const MemoText*>(input) ||
            qobject_cast<const QComboBox*>(input) || qobject_cast<const QCheckBox*>(input) ||
            qobject_cast<const QRadioButton*>(input) || qobject_cast<const QDateEdit*>(input);
        if (holdsValue && !named.contains(input->objectName()))
            problems << QStringLiteral("%1: no row of the field table names it").arg(input->objectName());
    }
    return problems;
}
