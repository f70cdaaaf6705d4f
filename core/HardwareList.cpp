/*
 * Turns a hardware list file into an ordered list of import steps without touching any control.
 * The file is read into an IniFile and its format tag compared. Then each row of the mapping table
 * in turn reads one key and appends zero, one or two steps according to its How. Callers apply the
 * steps in order, so the table order is also the order of the control changes.
 */
#include "core/HardwareList.h"

#include "common/BoundedFile.h"
#include "common/DateForm.h"

#include <iterator>

namespace {

using HardwareList::How;
using HardwareList::Mapping;

// Rows that share a section read different keys or feed different controls. The Domain key is read
// twice, first as the text and then to choose the radio button. The address fields come before
// Address Assign, so their texts are set before the DHCP box acts on them.
const Mapping kMapping[] = {
    {"Owner`s Name", "Owner`s Name", "MemoMajitel", How::Text},
    {"Company", "Company", "MemoAdresaFirmy", How::Text},
    {"Service Pack", "Service Pack", "MemoSP", How::Text},
    {"Build Date", "Build Date", "DatePickerSestaveno", How::BuildDate},
    {"Windows Product Key", "Windows Product Key", "MemoOSSerial", How::Text},
    {"Motherboard", "Motherboard", "MemoZakladniDeskaJmeno", How::Text},
    {"BIOS", "BIOS", "MemoZakladniDeskaBIOS", How::Text},
    {"Graphic Card", "Graphic Card", "MemoGrafikaJmeno", How::Text},
    {"Drivers Version Of Graphic Card", "Drivers Version Of Graphic Card", "MemoGrafikaVerze", How::Text},
    {"1st CD/DVD", "1st CD/DVD", "MemoCDDVD1Jmeno", How::Text},
    {"Firmware Of 1st CD/DVD", "Firmware Of 1st CD/DVD", "MemoCDDVD1FW", How::Text},
    {"2nd CD/DVD", "2nd CD/DVD", "MemoCDDVD2Jmeno", How::Text},
    {"Firmware Of 2nd CD/DVD", "Firmware Of 2nd CD/DVD", "MemoCDDVD2FW", How::Text},
    {"1st Hard Drive", "1st Hard Drive", "Memo1Harddisk", How::Text},
    {"1st Hard Drive", "1st Hard Drive Interface", "CBKonektor1Harddisk", How::DiskInterface},
    {"2nd Hard Drive", "2nd Hard Drive", "Memo2Harddisk", How::Text},
    {"2nd Hard Drive", "2nd Hard Drive Interface", "CBKonektor2Harddisk", How::DiskInterface},
    {"3rd Hard Drive", "3rd Hard Drive", "Memo3Harddisk", How::Text},
    {"3rd Hard Drive", "3rd Hard Drive Interface", "CBKonektor3Harddisk", How::DiskInterface},
    {"4th Hard Drive", "4th Hard Drive", "Memo4Harddisk", How::Text},
    {"4th Hard Drive", "4th Hard Drive Interface", "CBKonektor4Harddisk", How::DiskInterface},
    {"CPU", "CPU", "CBCPU", How::CpuMaker},
    {"Core", "Core", "CBDualCore", How::DualCore},
    {"CPU Frequency", "CPU Frequency", "MemoCPUFrekvence", How::Text},
    {"CPU Type", "CPU Type", "MemoCPUTyp", How::Text},
    {"Computer Name", "Computer Name", "MemoNazevPocitace", How::Text},
    {"Domain", "Domain", "MemoDomena", How::Text},
    {"Domain", "Domain", "RBDomena", How::DomainChoice},
    {"Group", "Group", "MemoSkupina", How::Text},
    {"Network Card", "Network Card", "MemoSitovaKarta", How::Text},
    {"MAC Address", "MAC Address", "MemoMAC", How::Text},
    {"IP Address", "IP Address", "MemoIPAdresa", How::Text},
    {"Mask", "Mask", "MemoMaska", How::Text},
    {"Address Assign", "Address Assign", "CBDHCP", How::Dhcp},
    {"1st Memory Size", "1st Memory Size", "Memo1Pamet", How::Text},
    {"2nd Memory Size", "2nd Memory Size", "Memo2Pamet", How::Text},
    {"3rd Memory Size", "3rd Memory Size", "Memo3Pamet", How::Text},
    {"4th Memory Size", "4th Memory Size", "Memo4Pamet", How::Text},
    {"Monitor", "Monitor", "MemoMonitor", How::Text},
    {"Printer", "Printer", "MemoTiskarna", How::Text},
};

// Items of the disk-interface and CPU-maker lists as the add mode fills them.
constexpr int kDiskIde = 0;
// Only items 0, 3 and 4 are ever selected; an unrecognised interface adds no step.
constexpr int kDiskScsi = 3;
constexpr int kDiskUsb = 4;
constexpr int kCpuAmd = 0;
constexpr int kCpuIntel = 1;

// Table texts are taken as Latin-1, so a key such as Owner`s Name matches only with that exact
// backtick.
QString lit(const char* text) {
    return QString::fromLatin1(text);
}

// Each builder fills only the fields its action uses and leaves the rest at their defaults, so two
// steps built from the same inputs compare equal with operator==.
ImportStep setText(const QString& control, const QString& text) {
    ImportStep step;
    step.action = ImportStep::Action::SetText;
    step.control = control;
    step.text = text;
    return step;
}

ImportStep setFlag(ImportStep::Action action, const QString& control, bool flag) {
    ImportStep step;
    step.action = action;
    step.control = control;
    step.flag = flag;
    return step;
}

ImportStep selectItem(const QString& control, int index) {
    ImportStep step;
    step.action = ImportStep::Action::SelectItem;
    step.control = control;
    step.index = index;
    return step;
}

ImportStep setDate(const QString& control, const QDate& date) {
    ImportStep step;
    step.action = ImportStep::Action::SetDate;
    step.control = control;
    step.date = date;
    return step;
}

} // namespace

namespace HardwareList {

// A view over the static table: nothing is copied, and it stays valid for the program's run.
std::span<const Mapping> mapping() {
    return std::span<const Mapping>(std::begin(kMapping), std::end(kMapping));
}

Plan plan(const IniFile& file) {
    // Stays a default Plan, accepted false with no steps, unless the Temp/Temp value equals the
    // tag. A missing key reads as empty and never matches.
    Plan result;
    // Exact text: case and length count.
    if (file.readString(QStringLiteral("Temp"), QStringLiteral("Temp"), QString()) != lit(formatTag))
        return result;
    result.accepted = true;

    const auto on = ImportStep::Action::SetChecked;
    for (const Mapping& row : kMapping) {
        const QString control = lit(row.control);
        // An absent key reads as an empty string, which for Text rows empties the control.
        const QString value = file.readString(lit(row.section), lit(row.key), QString());
        switch (row.how) {
        case How::Text:
            result.steps.append(setText(control, value));
            break;
        case How::BuildDate:
            // An absent date keeps the build date as it was; an invalid one
            // (the writer's ".." when the system gave none) is left out.
            if (value.isEmpty())
                break;
            if (const auto date = DateForm::parse(value)) {
                result.steps.append(setDate(control, *date));
                result.steps.append(
                    setFlag(ImportStep::Action::SetVisible, QStringLiteral("BtnNastaveniSestaveni"), false));
            } else {
                result.buildDateLeftOut = true;
            }
            break;
        case How::DiskInterface:
            if (value == QLatin1String("IDE"))
                result.steps.append(selectItem(control, kDiskIde));
            else if (value == QLatin1String("SCSI"))
                result.steps.append(selectItem(control, kDiskScsi));
            else if (value == QLatin1String("USB"))
                result.steps.append(selectItem(control, kDiskUsb));
            break;
        case How::CpuMaker:
            // An empty or unknown maker, not only Intel, selects the Intel item.
            result.steps.append(selectItem(control, value == QLatin1String("AMD") ? kCpuAmd : kCpuIntel));
            break;
        case How::DualCore:
            result.steps.append(setFlag(on, control, value == QLatin1String("Dual Core")));
            break;
        // Exactly one radio button is set on: the domain one for any non-empty name, the workgroup
        // one otherwise.
        case How::DomainChoice:
            // The domain field now holds the value: a name selects the domain.
            result.steps.append(setFlag(on, value.isEmpty() ? QStringLiteral("RBSkupina") : control, true));
            break;
        // setChecked runs the click behaviour only when the state changes. Forcing false first
        // makes the following true a change, whatever the box showed before. Without DHCP the box
        // stays unchecked and the fields keep the texts set earlier.
        case How::Dhcp:
            // Unchecking first enables the address fields with the file's
            // texts; checking then clears and disables them.
            result.steps.append(setFlag(on, control, false));
            if (value == QLatin1String("DHCP"))
                result.steps.append(setFlag(on, control, true));
            break;
        }
    }
    return result;
}

Plan planBytes(const QByteArray& bytes) {
    // The bytes are parsed by IniFile::fromBytes, and the tag check in plan then decides
    // acceptance.
    return plan(IniFile::fromBytes(bytes));
}

Plan planFile(const QString& path) {
    // Any outcome but Read returns a default Plan: accepted false, no steps and buildDateLeftOut
    // false.
    const BoundedFile::Result read = BoundedFile::read(path, maxFileSize);
    if (read.outcome != BoundedFile::Outcome::Read)
        return Plan{};
    return planBytes(read.bytes);
}

} // namespace HardwareList
