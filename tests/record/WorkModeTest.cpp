// The three work modes, each a state the record form applies.
#include "MainWindowFixture.h"
#include "support/Controls.h"

#include "common/Clock.h"
#include "core/record/ChoiceLists.h"
#include "core/record/OwnerFields.h"
#include "record/RecordControls.h"
#include "record/WorkMode.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

namespace {

// v/h: shown or hidden; e/d: enabled or disabled; "-" not looked at; a
// trailing "b" asks for the bold font.
struct ModeRow {
    // Object name looked up by stateOf(): menus first, then actions, then the window's controls.
    const char* control;
    // Code letters for column 0 of expectMode(); select is column 1 and edit is column 2. For
    // example "veb" means shown, enabled and bold, and "h-" means hidden with the enabled state
    // not checked.
    const char* add;
    const char* select;
    const char* edit;
};

// One row per control. A column whose code starts with "-" skips the row for that mode, and "v-"
// checks only that the control is shown.
const ModeRow kModes[] = {
    {"BtnPridat", "veb", "h-", "h-"},
    {"BtnUlozit", "h-", "h-", "veb"},
    {"BtnUpravit", "h-", "ve", "h-"},
    {"BtnSmazat", "h-", "ve", "h-"},
    {"BtnNovyMajitel", "h-", "ve", "h-"},
    {"BtnUvodniPanel", "ve", "ve", "h-"},
    {"BtnPoznamky", "ve", "ve", "ve"},
    {"BtnUzivatelskeProfily", "ve", "ve", "ve"},
    {"BtnZakladniDeskaDetaily", "ve", "ve", "ve"},
    {"BtnSeriovaCisla", "ve", "ve", "ve"},
    {"Konec3", "vd", "ve", "vd"},
    {"Nstroje1", "ve", "ve", "vd"},
    {"TiskSeznamu", "vd", "ve", "ve"},              // kept from the opened mode while editing
    {"Zruka1", "vd", "ve", "ve"},                   // idem
    {"Importovatdetekovandata1", "ve", "vd", "vd"}, // idem
    {"Smazatve1", "vd", "ve", "h-"},
    {"Label30", "v-", "h-", "h-"},
    {"Label31", "h-", "v-", "h-"},
    {"Label32", "h-", "h-", "v-"},
};

// found is false when no menu, action or control has the name. bold is read only from widgets, so
// menus and actions always report false.
struct State {
    bool shown;
    bool enabled;
    bool bold;
    bool found;
};

// A QMenu is checked before actions because its visibility and enabled state live on its
// menuAction(). A name that matches nothing gives an all-false State, which expectMode() turns
// into a failed assertion.
State stateOf(TFormHlavni& w, const QString& name) {
    if (auto* menu = w.findChild<QMenu*>(name))
        return {menu->menuAction()->isVisible(), menu->menuAction()->isEnabled(), false, true};
    if (auto* action = w.findChild<QAction*>(name))
        return {action->isVisible(), action->isEnabled(), false, true};
    if (QWidget* widget = w.control(name))
        return {!widget->isHidden(), widget->isEnabled(), widget->font().bold(), true};
    return {false, false, false, false};
}

// column picks the code for a mode: 0 is add, 1 is select, 2 is edit. The shown letter is always
// compared. The enabled letter is compared unless it is "-". Bold is only required, never required
// absent, when a third letter "b" follows.
void expectMode(TFormHlavni& w, int column) {
    for (const ModeRow& row : kModes) {
        const char* expected = column == 0 ? row.add : column == 1 ? row.select : row.edit;
        if (expected[0] == '-')
            continue;
        const State state = stateOf(w, QLatin1String(row.control));
        // ASSERT ends the test at the first missing name, so later rows are not checked after a
        // rename.
        ASSERT_TRUE(state.found) << row.control;
        EXPECT_EQ(state.shown, expected[0] == 'v') << row.control << " in mode " << column;
        if (expected[1] != '-') {
            EXPECT_EQ(state.enabled, expected[1] == 'e') << row.control << " in mode " << column;
        }
        // Checking expected[1] first keeps a one-letter code such as "v" from being read past its
        // terminator.
        if (expected[1] != '\0' && expected[2] == 'b') {
            EXPECT_TRUE(state.bold) << row.control << " in mode " << column;
        }
    }
}

// Inputs that stay disabled although their mode enables the record.
QStringList disabledInputs(TFormHlavni& w) {
    // Sorted so the result can be compared with a literal list whatever order recordInputs()
    // returns.
    QStringList names;
    for (QWidget* input : w.recordInputs())
        if (!input->isEnabled())
            names << input->objectName();
    names.sort();
    return names;
}

// The inputs a mode switches: every control and partner the field table
// names, and the build date's cancel button.
QStringList tableInputs() {
    // The cancel button is added by hand because no field names it. A field whose partner is an
    // empty string adds no partner.
    QStringList names{QStringLiteral("BtnNastaveniSestaveniStorno")};
    for (const OwnerField& field : OwnerFields::fields()) {
        names << field.controlName();
        if (*field.partner)
            names << QLatin1String(field.partner);
    }
    names.sort();
    // A name given by more than one field is kept once, so the list can equal the sorted inputs
    // exactly.
    names.removeDuplicates();
    return names;
}

TEST_F(MainWindowTest, EachModeSetsButtonsMenusLabelsAndInputs) {
    // The clock is fixed before the new owner is made, so the add mode's date does not depend on
    // the day the test runs.
    Clock::setFixed(QDateTime(QDate(2010, 12, 20), QTime(10, 0)));
    newOwner();
    QStringList inputs;
    for (QWidget* input : w().recordInputs())
        inputs << input->objectName();
    inputs.sort();
    // Guards the mode checks: an input that the field table names but the window does not switch
    // would fail here first.
    ASSERT_EQ(inputs, tableInputs());
    expectMode(w(), 0);
    // A new owner starts with DHCP checked and the group chosen, which leaves the domain, address
    // and mask memos disabled.
    EXPECT_EQ(disabledInputs(w()), QStringList({"MemoDomena", "MemoIPAdresa", "MemoMaska"}));
    EXPECT_EQ(w().focusWidget(), control<MemoLine>(w(), "MemoMajitel"));

    w().enterWorkMode(WorkMode::SelectOwner);
    expectMode(w(), 1);
    // Selecting an owner disables every record input, so the count equals the number of inputs.
    EXPECT_EQ(disabledInputs(w()).size(), w().recordInputs().size());
    EXPECT_EQ(w().focusWidget(), control<QPushButton>(w(), "BtnUvodniPanel"));

    w().enterWorkMode(WorkMode::EditCurrentOwner);
    expectMode(w(), 2);
    // Editing keeps the DHCP and group choices made in add mode, so the same three memos stay
    // disabled.
    EXPECT_EQ(disabledInputs(w()), QStringList({"MemoDomena", "MemoIPAdresa", "MemoMaska"}));
    EXPECT_EQ(w().focusWidget(), control<MemoLine>(w(), "MemoMajitel"));
}

TEST_F(MainWindowTest, EditEnablesTheAddressAndNameOfTheCheckedChoices) {
    newOwner();
    w().enterWorkMode(WorkMode::SelectOwner);
    control<QCheckBox>(w(), "CBDHCP")->setChecked(false);
    control<QRadioButton>(w(), "RBDomena")->setChecked(true);
    control<MemoLine>(w(), "MemoIPAdresa")->setText(QStringLiteral("10.0.0.7"));
    w().enterWorkMode(WorkMode::SelectOwner);
    w().enterWorkMode(WorkMode::EditCurrentOwner);
    // With DHCP off and the domain chosen, the domain and address memos become editable and only
    // the group name stays disabled.
    EXPECT_EQ(disabledInputs(w()), QStringList({"MemoSkupina"}));
    // The typed address survives both mode changes, so switching modes does not reset the text.
    EXPECT_EQ(control<MemoLine>(w(), "MemoIPAdresa")->text(), QStringLiteral("10.0.0.7"));
}

TEST_F(MainWindowTest, OpenedAndEditModesKeepEveryValue) {
    newOwner();
    control<MemoLine>(w(), "MemoTelefon")->setText(QStringLiteral("123"));
    control<QCheckBox>(w(), "CBASPI")->setChecked(true);
    control<MemoText>(w(), "MemoASPI")->setText(QStringLiteral("4.71"));
    control<QComboBox>(w(), "CBOS")->setCurrentIndex(3);
    for (const WorkMode mode : {WorkMode::SelectOwner, WorkMode::EditCurrentOwner}) {
        w().enterWorkMode(mode);
        EXPECT_EQ(control<MemoLine>(w(), "MemoTelefon")->text(), QStringLiteral("123"));
        EXPECT_TRUE(control<QCheckBox>(w(), "CBASPI")->isChecked());
        EXPECT_EQ(control<MemoText>(w(), "MemoASPI")->text(), QStringLiteral("4.71"));
        // Index 3 of the OS list is expected to read "Windows 98", checked after each mode change.
        EXPECT_EQ(control<QComboBox>(w(), "CBOS")->currentText(), QStringLiteral("Windows 98"));
    }
}

TEST_F(MainWindowTest, AddModeEmptiesTheRecordAfterAnOpenedOwner) {
    Clock::setFixed(QDateTime(QDate(2010, 12, 20), QTime(10, 0)));
    newOwner();
    // An opened owner as the loading leaves it: values, single items, images, bold buttons.
    w().enterWorkMode(WorkMode::SelectOwner);
    for (QWidget* input : w().recordInputs())
        RecordControls::setText(input, QStringLiteral("old"));
    for (const TFormHlavni::SoftwareRow& row : w().softwareRows())
        row.box->setChecked(true);
    for (const ChoiceControl& choice : ChoiceLists::controls()) {
        auto* combo = control<QComboBox>(w(), choice.control);
        combo->clear();
        // Each combo is reduced to its list's last item, leaving a single item as the loading
        // leaves it.
        combo->addItem(choice.list->item(choice.list->count() - 1));
    }
    control<QCheckBox>(w(), "CBDHCP")->setChecked(false);
    control<QRadioButton>(w(), "RBDomena")->setChecked(true);
    control<QCheckBox>(w(), "CBDualCore")->setChecked(true);
    control<QPushButton>(w(), "BtnNastaveniSestaveni")->hide();
    for (const ComponentSlot& slot : componentSlots())
        w().warrantyImage(slot, WarrantyStatus::Expired)->show();
    for (QPushButton* b :
         {control<QPushButton>(w(), "BtnPoznamky"), control<QPushButton>(w(), "BtnSeriovaCisla")}) {
        QFont font = b->font();
        font.setBold(true);
        b->setFont(font);
    }

    // Two clicks make add mode run again from add mode itself; the record must still come out
    // empty.
    start().newOwner->click();
    start().newOwner->click();

    for (QWidget* input : w().recordInputs())
        EXPECT_TRUE(RecordControls::text(input).isEmpty()) << input->objectName().toStdString();
    for (const TFormHlavni::SoftwareRow& row : w().softwareRows()) {
        EXPECT_FALSE(row.box->isChecked());
        EXPECT_TRUE(row.memo->isHidden());
    }
    // Every list whole and once, with its placeholder chosen, but three that
    // start on an item: the CPU maker offers no placeholder in this mode, so
    // a new owner always gets one.
    const QMap<QString, QString> startOnItem{
        {QStringLiteral("CBOS"), QStringLiteral("Windows XP Professional")},
        {QStringLiteral("CBTypPocitace"), QStringLiteral("Desktop/Tower")},
        {QStringLiteral("CBCPU"), QStringLiteral("Intel")}};
    for (const ChoiceControl& choice : ChoiceLists::controls()) {
        const QString name = QLatin1String(choice.control);
        const ChoiceList& list = *choice.list;
        auto* combo = control<QComboBox>(w(), choice.control);
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        // The argument says whether the placeholder is listed. For example, CBCPU is listed
        // without a placeholder and starts on "Intel", while any list not in startOnItem has its
        // placeholder listed and selected.
        EXPECT_EQ(items, list.itemTexts(!startOnItem.contains(name))) << choice.control;
        EXPECT_EQ(combo->currentText(), startOnItem.value(name, list.placeholder())) << choice.control;
    }
    EXPECT_TRUE(control<QCheckBox>(w(), "CBDHCP")->isChecked());
    EXPECT_TRUE(control<QRadioButton>(w(), "RBSkupina")->isChecked());
    EXPECT_FALSE(control<QRadioButton>(w(), "RBDomena")->isChecked());
    EXPECT_FALSE(control<QCheckBox>(w(), "CBDualCore")->isChecked());
    // The picker shows the fixed clock's day, yet buildDateSet() is false and the set button is
    // shown again.
    EXPECT_EQ(control<QDateEdit>(w(), "DatePickerSestaveno")->date(), QDate(2010, 12, 20));
    EXPECT_FALSE(control<QPushButton>(w(), "BtnNastaveniSestaveni")->isHidden());
    EXPECT_FALSE(w().buildDateSet());
    for (const ComponentSlot& slot : componentSlots())
        for (const WarrantyStatus s :
             {WarrantyStatus::Valid, WarrantyStatus::Expired, WarrantyStatus::LastDay})
            EXPECT_TRUE(w().warrantyImage(slot, s)->isHidden()) << slot.key;
    for (QPushButton* b :
         {control<QPushButton>(w(), "BtnPoznamky"), control<QPushButton>(w(), "BtnUzivatelskeProfily"),
          control<QPushButton>(w(), "BtnZakladniDeskaDetaily"), control<QPushButton>(w(), "BtnSeriovaCisla")})
        EXPECT_FALSE(b->font().bold()) << b->objectName().toStdString();
    // Every memo of the disk sheet takes typing.
    for (QWidget* memo : {static_cast<QWidget*>(control<MemoLine>(w(), "Memo1Harddisk")),
                          static_cast<QWidget*>(control<MemoLine>(w(), "Memo2Harddisk")),
                          static_cast<QWidget*>(control<MemoLine>(w(), "Memo3Harddisk")),
                          static_cast<QWidget*>(control<MemoText>(w(), "Memo4Harddisk"))})
        EXPECT_TRUE(memo->isEnabled());
    EXPECT_EQ(start().isHidden(), true);
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Nyní přidáváte majitele"));
}

// Opening an owner empties the record before it is loaded.
TEST_F(MainWindowTest, ClearingTheRecordEmptiesMemosAndSoftwareOnly) {
    newOwner();
    control<MemoText>(w(), "MemoCase")->setText(QStringLiteral("Big Tower"));
    control<QCheckBox>(w(), "CBKodeky")->setChecked(true);
    // Index 0 is chosen so the later check can show that clearing leaves the combo's choice alone.
    control<QComboBox>(w(), "CBOS")->setCurrentIndex(0);
    w().beginOwnerSelection(TestEnv::documentsFolder(), QString(), QString());
    // Only memos and software boxes are emptied; the software memo is also hidden when its box is
    // unchecked.
    EXPECT_TRUE(control<MemoText>(w(), "MemoCase")->text().isEmpty());
    EXPECT_FALSE(control<QCheckBox>(w(), "CBKodeky")->isChecked());
    EXPECT_TRUE(control<MemoLine>(w(), "MemoKodeky")->isHidden());
    EXPECT_EQ(control<QComboBox>(w(), "CBOS")->currentText(), QStringLiteral("Windows 95"));
}

} // namespace
