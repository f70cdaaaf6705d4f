/*
 * Puts the main window into one of three work modes: adding a new owner, selecting an owner, or
 * editing the current one. applyWorkMode first hands the mode to the window, then runs that mode's
 * own setup of the record's inputs, then applies one column of kModeTable to named buttons, menu
 * items and labels, and last moves the focus. The table runs after the setup, so wherever both
 * touch a control, the table's setting wins. The column is the mode's numeric value, so the enum's
 * order must match the table's columns.
 */
#include "record/WorkMode.h"

#include "common/Clock.h"
#include "core/record/OwnerFields.h"
#include "record/ChoiceBoxes.h"
#include "record/RecordControls.h"
#include "record/TFormHlavni.h"
#include "widgets/Widgets.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Keep leaves a control as the previous mode left it, so a Keep cell's result depends on which
// mode came before.
enum class Shown { Keep, Show, Hide };
enum class Able { Keep, Enable, Disable };

// A default cell changes nothing: it keeps visibility and enabling and sets no bold.
struct ModeCell {
    Shown shown = Shown::Keep;
    Able able = Able::Keep;
    bool bold = false; // set the bold font
};

struct ModeRow {
    const char* control;
    std::array<ModeCell, 3> modes; // AddNewOwner, SelectOwner, EditCurrentOwner
};

// Shorthand cells for the table; each one changes only visibility or only enabling.
constexpr ModeCell show{Shown::Show, Able::Keep, false};
constexpr ModeCell showBold{Shown::Show, Able::Keep, true};
constexpr ModeCell hide{Shown::Hide, Able::Keep, false};
constexpr ModeCell enable{Shown::Keep, Able::Enable, false};
constexpr ModeCell disable{Shown::Keep, Able::Disable, false};
constexpr ModeCell keep{};

// clang-format off
const ModeRow kModeTable[] = {
    //                            AddNewOwner  SelectOwner  EditCurrentOwner
    {"BtnPridat",                {{showBold,   hide,        hide}}},
    {"BtnUlozit",                {{hide,       hide,        showBold}}},
    {"BtnUpravit",               {{hide,       show,        hide}}},
    {"BtnSmazat",                {{hide,       show,        hide}}},
    {"BtnNovyMajitel",           {{hide,       show,        hide}}},
    {"BtnUvodniPanel",           {{show,       show,        hide}}},
    {"Konec3",                   {{disable,    enable,      disable}}},
    {"Nstroje1",                 {{enable,     enable,      disable}}},
    {"TiskSeznamu",              {{disable,    enable,      keep}}},
    {"Zruka1",                   {{disable,    enable,      keep}}},
    {"Importovatdetekovandata1", {{enable,     disable,     keep}}},
    {"Smazatve1",                {{{Shown::Show, Able::Disable, false}, {Shown::Show, Able::Enable, false}, hide}}},
    {"Label30",                  {{show,       hide,        hide}}},
    {"Label31",                  {{hide,       show,        hide}}},
    {"Label32",                  {{hide,       hide,        show}}},
};
// clang-format on

void applyCell(TFormHlavni& window, const char* name, const ModeCell& cell) {
    const QString objectName = QLatin1String(name);
    // The window's index of its controls holds its menus too; only an item
    // of a menu is searched for among its actions.
    QWidget* widget = window.control(objectName);
    // A menu is switched through its menuAction, so its entry in the menu bar greys out or
    // disappears as a whole.
    if (auto* menu = qobject_cast<QMenu*>(widget)) {
        if (cell.able != Able::Keep)
            menu->menuAction()->setEnabled(cell.able == Able::Enable);
        if (cell.shown != Shown::Keep)
            menu->menuAction()->setVisible(cell.shown == Shown::Show);
        return;
    }
    // Actions are searched only when no control has the name. A name that matches neither is
    // skipped without notice.
    if (QAction* action = widget ? nullptr : window.findChild<QAction*>(objectName)) {
        if (cell.able != Able::Keep)
            action->setEnabled(cell.able == Able::Enable);
        if (cell.shown != Shown::Keep)
            action->setVisible(cell.shown == Shown::Show);
        return;
    }
    if (!widget)
        return;
    if (cell.able != Able::Keep)
        widget->setEnabled(cell.able == Able::Enable);
    if (cell.shown != Shown::Keep)
        widget->setVisible(cell.shown == Shown::Show);
    // Bold is only ever added here, never removed, so BtnPridat and BtnUlozit stay bold once a
    // mode has set them.
    if (cell.bold) {
        QFont font = widget->font();
        font.setBold(true);
        widget->setFont(font);
    }
}

void enterAddNewOwner(TFormHlavni& w, TFormHlavniControls& c) {
    for (QWidget* input : w.recordInputs())
        input->setEnabled(true);
    clearRecordInputs(w);
    for (const ChoiceControl& choice : ChoiceLists::controls()) {
        auto* combo = qobject_cast<QComboBox*>(w.control(QLatin1String(choice.control)));
        const ChoiceList& list = *choice.list;
        // With a placeholder, the index is the list's count, one past its items: a list of 5 items
        // selects index 5. Without one, the list's own add-mode index is selected.
        const int index = list.addModePlaceholder ? list.count() : list.addModeIndex;
        ChoiceBoxes::fill(combo, list, list.addModePlaceholder, index);
    }
    // The address fields follow the DHCP box even when it was checked already.
    c.CBDHCP->setChecked(true);
    for (MemoLine* address : {c.MemoIPAdresa, c.MemoMaska}) {
        address->clear();
        address->setEnabled(false);
    }
    // A new owner starts in a workgroup: the domain field is emptied and disabled, and the
    // workgroup field is enabled.
    c.RBSkupina->setChecked(true);
    c.RBDomena->setChecked(false);
    c.MemoDomena->clear();
    c.MemoDomena->setEnabled(false);
    c.MemoSkupina->setEnabled(true);
    c.CBDualCore->setChecked(false);
    c.DatePickerSestaveno->setDate(Clock::today());
    c.BtnNastaveniSestaveni->show();
    c.BtnNastaveniSestaveniStorno->show();
    // The set button is raised so it lies over the date picker and the cancel button again.
    c.BtnNastaveniSestaveni->raise();
    for (QPushButton* button :
         {c.BtnPoznamky, c.BtnUzivatelskeProfily, c.BtnZakladniDeskaDetaily, c.BtnSeriovaCisla})
        setBold(button, false);
    w.hideAllWarrantyImages();
}

void enterSelectOwner(TFormHlavni& w, TFormHlavniControls& c) {
    // Only the inputs are disabled here; the table then decides which buttons and menu items stay
    // usable.
    for (QWidget* input : w.recordInputs())
        input->setEnabled(false);
    c.BtnNastaveniSestaveniStorno->show();
    c.BtnNastaveniSestaveni->raise();
}

void enterEditCurrentOwner(TFormHlavni& w, TFormHlavniControls& c) {
    for (QWidget* input : w.recordInputs())
        input->setEnabled(true);
    // All inputs are enabled first, then the address, domain and workgroup fields are disabled
    // again unless the DHCP box and radio buttons allow them.
    const bool dhcp = c.CBDHCP->isChecked();
    c.MemoIPAdresa->setEnabled(!dhcp);
    c.MemoMaska->setEnabled(!dhcp);
    c.MemoDomena->setEnabled(c.RBDomena->isChecked());
    c.MemoSkupina->setEnabled(c.RBSkupina->isChecked());
    c.BtnPoznamky->setEnabled(true);
    c.BtnZakladniDeskaDetaily->setEnabled(true);
}

} // namespace

// Empties the fields that hold memo text and the owner-list fields, unchecks each software box and
// hides its memo. Choice lists are left as they are; enterAddNewOwner refills them afterwards.
void clearRecordInputs(TFormHlavni& window) {
    for (const OwnerField& field : OwnerFields::fields())
        if (field.holdsMemoText() || field.kind == FieldKind::OwnerList)
            RecordControls::setText(window.control(field.controlName()), QString());
    for (const TFormHlavni::SoftwareRow& row : window.softwareRows()) {
        row.box->setChecked(false);
        row.memo->setVisible(false);
    }
}

void applyWorkMode(TFormHlavni& window, WorkMode mode) {
    // The window converts to its controls type, so c reaches the same widgets under their form
    // names.
    TFormHlavniControls& c = window;
    window.enterWorkMode(mode);
    switch (mode) {
    case WorkMode::AddNewOwner:
        enterAddNewOwner(window, c);
        break;
    case WorkMode::SelectOwner:
        enterSelectOwner(window, c);
        break;
    case WorkMode::EditCurrentOwner:
        enterEditCurrentOwner(window, c);
        break;
    }
    const size_t column = static_cast<size_t>(mode);
    for (const ModeRow& row : kModeTable)
        applyCell(window, row.control, row.modes[column]);
    // In select mode the focus goes to the start-panel button; in the other two modes it goes to
    // the owner name field.
    if (mode == WorkMode::SelectOwner)
        c.BtnUvodniPanel->setFocus();
    else
        c.MemoMajitel->setFocus();
}
