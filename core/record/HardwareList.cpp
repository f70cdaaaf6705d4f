/*
 * Turns a hardware list INI into an Import. read first checks the format tag in section "Temp". It
 * then walks kMapping in order, converts each value by its How rule into the FieldValue of the
 * mapped control, and marks that field in the Import's bitset. readFile caps the size of the file
 * before parsing it, and readBytes parses raw bytes. Import::fields lists the fields that were set
 * in mapping order, using a deduplicated field order built once.
 */
#include "core/record/HardwareList.h"

#include "common/BoundedFile.h"
#include "common/DateForm.h"
#include "common/ErrorTexts.h"

#include <algorithm>
#include <iterator>

namespace {

using HardwareList::How;
using HardwareList::Mapping;

// Each hard-drive row shares its section with an interface row whose key adds " Interface". The
// rows are applied in this order: "Domain" comes before "Group", and both address rows come before
// "Address Assign", so later rows build on values set by earlier ones.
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
    {"Domain", "Domain", "MemoDomena", How::Domain},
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

QString lit(const char* text) {
    return QString::fromLatin1(text);
}

// Dereferences without a check, so every control named in kMapping and in read must exist in the
// field table.
const OwnerField& field(const char* control) {
    return *OwnerFields::byControl(lit(control));
}

// The fields the import can set, once each, in the order of the mapping.
const std::vector<const OwnerField*>& importOrder() {
    // Built once on first call; a control with no field is skipped, and a repeated one stays at
    // its first place.
    static const std::vector<const OwnerField*> order = [] {
        std::vector<const OwnerField*> list;
        for (const Mapping& row : kMapping) {
            const OwnerField* found = OwnerFields::byControl(lit(row.control));
            if (found && std::find(list.begin(), list.end(), found) == list.end())
                list.push_back(found);
        }
        return list;
    }();
    return order;
}

} // namespace

namespace HardwareList {

std::span<const Mapping> mapping() {
    return std::span<const Mapping>(std::begin(kMapping), std::end(kMapping));
}

// Filters the fixed import order by the bits that set marked, so the fields come back in mapping
// order, never in the order they were set.
std::vector<const OwnerField*> Import::fields() const {
    std::vector<const OwnerField*> list;
    for (const OwnerField* row : importOrder())
        if (sets(*row))
            list.push_back(row);
    return list;
}

// Marks the field's bit by its table index and returns the record's value by reference for the
// caller to fill in.
FieldValue& Import::set(const OwnerField& field) {
    m_sets.set(field.index());
    return record[field];
}

Import read(const IniFile& file) {
    Import result;
    // Exact text: case and length count.
    if (file.readString(QStringLiteral("Temp"), QStringLiteral("Temp"), QString()) != lit(formatTag))
        return result;
    // From here every row is applied, even when its key is absent, and an absent key reads as an
    // empty string.
    result.accepted = true;

    for (const Mapping& row : kMapping) {
        // With the Text rule an absent key sets an empty text, so the field is cleared rather than
        // kept.
        const QString value = file.readString(lit(row.section), lit(row.key), QString());
        switch (row.how) {
        case How::Text:
            result.set(field(row.control)).text = value;
            break;
        case How::BuildDate:
            // An absent date keeps the build date as it was; an invalid one
            // (the writer's ".." when the system gave none) is left out.
            if (value.isEmpty())
                break;
            if (const auto date = DateForm::parse(value)) {
                FieldValue& buildDate = result.set(field(row.control));
                buildDate.date = *date;
                buildDate.partner = true;
            } else {
                result.buildDateLeftOut = true;
            }
            break;
        case How::DiskInterface:
            // Any other value, such as "S-ATA", which is an item of the list, leaves the field
            // unset, so the window keeps its current choice.
            if (value == QLatin1String("IDE") || value == QLatin1String("SCSI") ||
                value == QLatin1String("USB"))
                result.set(field(row.control)).text = value;
            break;
        case How::CpuMaker:
            // Anything other than exactly "AMD", including an empty value or "amd", chooses Intel,
            // so this field is always set.
            result.set(field(row.control)).text =
                value == QLatin1String("AMD") ? QStringLiteral("AMD") : QStringLiteral("Intel");
            break;
        case How::DualCore:
            // Only partner is written; the field's text is left as it is in the record.
            result.set(field(row.control)).partner = value == QLatin1String("Dual Core");
            break;
        case How::Domain: {
            FieldValue& domain = result.set(field(row.control));
            domain.text = value;
            // A name selects the domain, none the workgroup.
            domain.partner = !value.isEmpty();
            // An empty domain sets the domain's partner to false and the workgroup's partner to
            // true; the "Group" row later fills MemoSkupina's text.
            result.set(field("MemoSkupina")).partner = value.isEmpty();
            break;
        }
        case How::Dhcp:
            // Marks partner on both address fields, while the CBDHCP field itself is never marked
            // set by this rule.
            for (const char* address : {"MemoIPAdresa", "MemoMaska"})
                result.set(field(address)).partner = value == QLatin1String("DHCP");
            break;
        }
    }
    // The owner is the text set by the "Owner`s Name" row, so it is empty when that key is absent.
    result.record.owner = result.record.field(QStringLiteral("MemoMajitel")).text;
    return result;
}

Import readBytes(const QByteArray& bytes) {
    return read(IniFile::fromBytes(bytes));
}

Result<Import> readFile(const QString& path) {
    // Reading stops at maxFileSize, so an oversized file fails here without being parsed.
    const Result<QByteArray> file = BoundedFile::read(path, maxFileSize);
    // A missing file gives a default Import whose accepted flag is false, not a failure.
    if (!file && BoundedFile::isMissing(file.failure()))
        return Import();
    if (!file)
        return ErrorTexts::failure(ErrorTexts::FileNotRead, {path}, file.failure().systemError());
    return readBytes(*file);
}

} // namespace HardwareList
