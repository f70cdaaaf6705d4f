// The record on the main window's form: every field of the table moved to
// the form and back in each work mode, and the form checked against the
// field table.
#include "support/Controls.h"
#include "support/TestEnvironment.h"

#include "common/Clock.h"
#include "core/record/ChoiceLists.h"
#include "core/record/OwnerFields.h"
#include "record/OwnerRecordForm.h"
#include "ui_TFormHlavni.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMainWindow>
#include <functional>
#include <memory>

namespace {

// The bare form, as the window's setupUi makes it, with its record.
class OwnerRecordFormTest : public TessaroTest {
protected:
    void SetUp() override {
        TessaroTest::SetUp();
        Clock::setFixed(QDateTime(QDate(2010, 12, 20), QTime(10, 0)));
        ui.setupUi(&host);
    }
    void TearDown() override {
        Clock::setFixed(QDateTime());
        TessaroTest::TearDown();
    }
    OwnerRecordForm& record() {
        if (!m_record)
            m_record = std::make_unique<OwnerRecordForm>(ui);
        return *m_record;
    }

    QMainWindow host;
    Ui::TFormHlavni ui;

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
std::string shown(const OwnerField& field, const FieldValue& value) {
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
    const OwnerRecordValue given = storedRecord(*ui.ClientArea, c.other);
    // A record shown before: nothing of it may stay.
    record().apply(WorkMode::SelectOwner);
    record().fill(storedRecord(*ui.ClientArea, !c.other));
    record().apply(c.mode);
    record().fill(given);
    if (c.mode == WorkMode::EditCurrentOwner)
        record().enableForEdit(given);
    // The name is the opening's, read from the owner-list file.
    ui.MemoMajitel->setText(given.owner);
    const OwnerRecordValue back = record().gather();
    EXPECT_EQ(back.owner, given.owner);
    for (const OwnerField& field : OwnerFields::fields())
        EXPECT_EQ(shown(field, back[field]), shown(field, given[field])) << field.control;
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
    EXPECT_EQ(OwnerRecordForm::mismatches(*ui.ClientArea), QStringList());
    // Every row's control and partner is reached by its name.
    for (const OwnerField& field : OwnerFields::fields()) {
        EXPECT_EQ(record().control(field.controlName()),
                  ui.ClientArea->findChild<QWidget*>(field.controlName()))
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
    std::function<void(Ui::TFormHlavni&)> change;
    const char* problem;
};

void PrintTo(const FormChange& c, std::ostream* out) {
    *out << c.name;
}

class FormAgainstTable : public OwnerRecordFormTest, public ::testing::WithParamInterface<FormChange> {};

TEST_P(FormAgainstTable, IsCaught) {
    GetParam().change(ui);
    const QStringList problems = OwnerRecordForm::mismatches(*ui.ClientArea);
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
        FormChange{"controlWithoutRow",
                   [](Ui::TFormHlavni& f) { named(new MemoLine(f.TabSheetOS), "MemoVerzeBIOSu"); },
                   "MemoVerzeBIOSu: no row"},
        FormChange{"listWithoutRow",
                   [](Ui::TFormHlavni& f) { named(new QComboBox(f.TabSheetCaseAZdroj), "CBBarva"); },
                   "CBBarva: no row"},
        FormChange{"rowWithoutControl", [](Ui::TFormHlavni& f) { delete f.MemoSP; },
                   "_SP.ext (MemoSP): memo MemoSP found 0 times"},
        FormChange{"rowWithoutPartner", [](Ui::TFormHlavni& f) { delete f.CBKodeky; },
                   "_Kodeky.ext (MemoKodeky): check box CBKodeky found 0 times"},
        FormChange{"controlOfAnotherKind",
                   [](Ui::TFormHlavni& f) {
                       delete f.CBDualCore;
                       named(new QComboBox(f.TabSheetProcesor), "CBDualCore");
                   },
                   "CBDualCore is not a check box"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
