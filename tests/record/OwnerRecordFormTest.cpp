// The record on the main window's form: every field of the table moved to
// the form and back in each work mode, and the form checked against the
// field table.
#include "MainWindowFixture.h"
#include "support/Controls.h"

#include "common/Clock.h"
#include "core/record/ChoiceLists.h"
#include "core/record/OwnerFields.h"
#include "record/OwnerRecordForm.h"
#include "widgets/FormControls.h"
#include "widgets/Memo.h"

#include <QCheckBox>
#include <QComboBox>
#include <functional>
#include <memory>

namespace {

// The main window's form, with a record of the test's own on its controls.
class OwnerRecordFormTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Clock::setFixed(QDateTime(QDate(2010, 12, 20), QTime(10, 0)));
        createWindow();
    }
    void TearDown() override {
        m_record.reset();
        Clock::setFixed(QDateTime());
        MainWindowTest::TearDown();
    }
    OwnerRecordForm& record() {
        if (!m_record)
            m_record = std::make_unique<OwnerRecordForm>(FormControls(w()));
        return *m_record;
    }
    QWidget& form() { return *control<QWidget>(w(), "ClientArea"); }

private:
    std::unique_ptr<OwnerRecordForm> m_record;
};

// A record as reading gives it, every row stored: a memo's text naming its
// control (two lines in a memo of several lines), each list on its last
// item, the software boxes and dual core checked, a build date. The domain
// and the addresses, or with `other` the workgroup and DHCP.
OwnerRecordValue storedRecord(const QWidget& form, bool other) {
    OwnerRecordValue record;
    record.owner = QStringLiteral("Jan");
    for (const OwnerField& field : OwnerFields::fields()) {
        FieldValue& value = record[field];
        const bool severalLines = form.findChild<MemoText*>(field.controlName()) != nullptr;
        const QString text = QStringLiteral("%1 value").arg(field.controlName()) +
                             (severalLines ? QStringLiteral("\nsecond line") : QString());
        value.stored = true;
        switch (field.kind) {
        case FieldKind::OwnerList:
            value.text = record.owner;
            break;
        case FieldKind::Memo:
            value.text = text;
            break;
        case FieldKind::CheckBoxFlag:
            value.text = text;
            value.partner = true;
            break;
        case FieldKind::UpperMemo:
            value.text = text.toUpper();
            break;
        case FieldKind::Choice:
        case FieldKind::DependentChoice: {
            const ChoiceList& list = *ChoiceLists::listFor(field.controlName());
            value.text = list.item(list.count() - 1);
            value.partner = field.kind == FieldKind::DependentChoice;
            break;
        }
        case FieldKind::AddressFlag:
            value.stored = !other;
            value.text = other ? QString() : text;
            value.partner = other; // DHCP is checked when no address is stored
            break;
        case FieldKind::Radio: {
            const bool domain = field.controlName() == QLatin1String("MemoDomena");
            value.stored = domain != other;
            value.text = value.stored ? text : QString();
            value.partner = value.stored;
            break;
        }
        case FieldKind::BuildDate:
            value.stored = !other;
            value.partner = !other;
            value.text = other ? QString() : QStringLiteral("5.3.2007");
            value.date = other ? Clock::today() : QDate(2007, 3, 5);
            break;
        case FieldKind::IniFlag:
            value.partner = !other;
            break;
        }
        if (field.kind == FieldKind::CheckBoxFlag && other) {
            value.stored = false;
            value.text.clear();
            value.partner = false;
        }
    }
    return record;
}

// What the form gives back of a field: its text, the flag of its partner
// and a set build date.
std::string asShown(const OwnerField& field, const FieldValue& value) {
    std::string s = value.text.toStdString() + (value.partner ? " [x]" : " [ ]");
    if (field.kind == FieldKind::BuildDate && value.partner)
        s += " " + value.date.toString(Qt::ISODate).toStdString();
    if (value.placeholderShown)
        s += " placeholder";
    return s;
}

struct ModeCase {
    const char* name;
    WorkMode mode;
    bool other;
};

void PrintTo(const ModeCase& c, std::ostream* out) {
    *out << c.name;
}

class RoundTrip : public OwnerRecordFormTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(RoundTrip, EveryFieldComesBackAsItWasGiven) {
    const ModeCase& c = GetParam();
    const OwnerRecordValue given = storedRecord(form(), c.other);
    // A record shown before: nothing of it may stay.
    record().apply(WorkMode::SelectOwner);
    record().fill(storedRecord(form(), !c.other));
    record().apply(c.mode);
    record().fill(given);
    if (c.mode == WorkMode::EditCurrentOwner)
        record().enableForEdit(given);
    // The name is the opening's, read from the owner-list file.
    control<MemoLine>(w(), "MemoMajitel")->setText(given.owner);
    const OwnerRecordValue back = record().gather();
    EXPECT_EQ(back.owner, given.owner);
    for (const OwnerField& field : OwnerFields::fields())
        EXPECT_EQ(asShown(field, back[field]), asShown(field, given[field])) << field.control;
}

INSTANTIATE_TEST_SUITE_P(
    Modes, RoundTrip,
    ::testing::Values(ModeCase{"addDomainAndAddresses", WorkMode::AddNewOwner, false},
                      ModeCase{"addWorkgroupAndDhcp", WorkMode::AddNewOwner, true},
                      ModeCase{"openedDomainAndAddresses", WorkMode::SelectOwner, false},
                      ModeCase{"openedWorkgroupAndDhcp", WorkMode::SelectOwner, true},
                      ModeCase{"editedDomainAndAddresses", WorkMode::EditCurrentOwner, false},
                      ModeCase{"editedWorkgroupAndDhcp", WorkMode::EditCurrentOwner, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OwnerRecordFormTest, TheFormAndTheFieldTableAgree) {
    EXPECT_EQ(OwnerRecordForm::mismatches(form()), QStringList());
    // Every row's control and partner is reached by its name.
    for (const OwnerField& field : OwnerFields::fields()) {
        EXPECT_EQ(record().control(field.controlName()), form().findChild<QWidget*>(field.controlName()))
            << field.control;
        if (*field.partner) {
            EXPECT_NE(record().control(QLatin1String(field.partner)), nullptr) << field.partner;
        }
    }
    // The software rows: the table's check-box rows, in its order.
    QStringList software;
    for (const OwnerField& field : OwnerFields::fields())
        if (field.kind == FieldKind::CheckBoxFlag)
            software << QLatin1String(field.partner) + QLatin1Char(' ') + field.controlName();
    QStringList rows;
    for (const OwnerRecordForm::SoftwareRow& row : record().softwareRows())
        rows << row.box->objectName() + QLatin1Char(' ') + row.memo->objectName();
    EXPECT_EQ(rows, software);
}

// A form changed without its row, or a row without its control.
struct FormChange {
    const char* name;
    std::function<void(QWidget&)> change;
    const char* problem;
};

void PrintTo(const FormChange& c, std::ostream* out) {
    *out << c.name;
}

class FormAgainstTable : public OwnerRecordFormTest, public ::testing::WithParamInterface<FormChange> {};

TEST_P(FormAgainstTable, IsCaught) {
    GetParam().change(w());
    const QStringList problems = OwnerRecordForm::mismatches(form());
    ASSERT_EQ(problems.size(), 1) << problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(problems.first().contains(QLatin1String(GetParam().problem)))
        << problems.first().toStdString();
}

// A control added to the form under the name a row would give it.
template <typename T> void named(T* control, const char* name) {
    control->setObjectName(QLatin1String(name));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FormAgainstTable,
    ::testing::Values(
        FormChange{
            "controlWithoutRow",
            [](QWidget& w) { named(new MemoLine(control<QWidget>(w, "TabSheetOS")), "MemoVerzeBIOSu"); },
            "MemoVerzeBIOSu: no row"},
        FormChange{
            "listWithoutRow",
            [](QWidget& w) { named(new QComboBox(control<QWidget>(w, "TabSheetCaseAZdroj")), "CBBarva"); },
            "CBBarva: no row"},
        FormChange{"rowWithoutControl", [](QWidget& w) { delete control<QWidget>(w, "MemoSP"); },
                   "_SP.ext (MemoSP): memo MemoSP found 0 times"},
        FormChange{"rowWithoutPartner", [](QWidget& w) { delete control<QWidget>(w, "CBKodeky"); },
                   "_Kodeky.ext (MemoKodeky): check box CBKodeky found 0 times"},
        FormChange{"controlOfAnotherKind",
                   [](QWidget& w) {
                       delete control<QWidget>(w, "CBDualCore");
                       named(new QComboBox(control<QWidget>(w, "TabSheetProcesor")), "CBDualCore");
                   },
                   "CBDualCore is not a check box"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
