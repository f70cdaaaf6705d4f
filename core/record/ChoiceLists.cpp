/*
 * Defines the fixed item tables of the drop-down lists, one ChoiceList row for each ListId, and
 * maps every drop-down control name to its list in kControls. Several controls share one list:
 * each group of four disk-speed, disk-cache, disk-interface, RAID, memory-type and memory-speed
 * controls points at the same kLists entry. ChoiceList's methods convert the stored char items to
 * QString on demand and compare stored field text against them. listFor finds a control's list by
 * a linear search on its name.
 */
#include "core/record/ChoiceLists.h"

#include "core/record/OwnerRecordValue.h"

namespace {

// The position of an item is the index that addModeIndex refers to, e.g. index 11 here is "Windows
// XP Professional", so inserting an item shifts which entry add mode selects.
constexpr const char* kOS[] = {"Windows 95",
                               "Windows 95 OSR1",
                               "Windows 95 OSR2",
                               "Windows 98",
                               "Windows 98 SE",
                               "Windows ME",
                               "Windows NT",
                               "Windows 2000",
                               "Windows 2000 Server",
                               "Windows Server 2003",
                               "Windows XP Home",
                               "Windows XP Professional",
                               "Windows XP Media Center",
                               "Windows XP Professional x64",
                               "Windows Vista Home Basic",
                               "Windows Vista Home Premium",
                               "Windows Vista Ultimate",
                               "Windows Vista Business",
                               "Windows Vista Enterprise",
                               "Caldera Linux",
                               "Debian Linux",
                               "Mandrake Linux",
                               "RedHat Linux",
                               "Slackware Linux",
                               "SuSE Linux",
                               "Turbo Linux",
                               "??? Linux"};
constexpr const char* kComputerType[] = {"Desktop/Tower", "Notebook", "Server"};
constexpr const char* kGraphicsInterface[] = {"AGP2x", "AGP4x", "AGP8x", "INT.", "PCI", "PCI-E x16"};
constexpr const char* kCpuMaker[] = {"AMD", "Intel"};
constexpr const char* kL2Cache[] = {"256KB", "512KB", "1MB", "2MB", "4MB"};
constexpr const char* kSocket[] = {"AMD Socket 462 (A)", "AMD Socket 754",   "AMD Socket 939",
                                   "AMD Socket 940",     "AMD Socket AM2",   "AMD Socket F",
                                   "Intel Socket 478",   "Intel Socket 479", "Intel Socket 604",
                                   "Intel LGA 771",      "Intel LGA 775"};
constexpr const char* kDiskSpeed[] = {"4800", "5400", "7200", "10000", "15000"};
constexpr const char* kDiskCache[] = {"1MB", "2MB", "8MB", "16MB"};
constexpr const char* kDiskInterface[] = {"IDE", "S-ATA", "S-ATA II", "SCSI", "USB"};
constexpr const char* kRaid[] = {"RAID 0", "RAID 1", "RAID 0+1", "RAID 5"};
constexpr const char* kMemoryType[] = {"DDR",     "DDR ECC",     "DDR II", "DDR II ECC",
                                       "DDR III", "DDR III ECC", "SDRAM",  "SDRAM ECC"};
constexpr const char* kMemorySpeed[] = {"100 MHz",  "133 MHz",  "166 MHz",  "200 MHz", "266 MHz",  "333 MHz",
                                        "400 MHz",  "533 MHz",  "667 MHz",  "800 MHz", "1066 MHz", "1333 MHz",
                                        "1375 MHz", "1600 MHz", "1625 MHz", "1800 MHz"};
constexpr const char* kMonitorInterface[] = {"D-SUB", "D-SUB+D-SUB", "D-SUB+DVI", "D-SUB+BNC",
                                             "DVI",   "DVI+DVI",     "DVI+BNC",   "BNC"};
constexpr const char* kPrinterInterface[] = {"BLUETOOTH", "IR", "PARALLEL", "USB", "WI-FI"};
constexpr const char* kPsuCabling[] = {"AT", "ATX", "ATX Modular", "BTX", "BTX Modular"};

// Indexes kLists, so its order must match the rows of kLists; kControls takes &kLists[id]. Rows
// are counted with the placeholder: graphics interface has six items, and with the placeholder
// rows is 7. Its addModeIndex 6 is the placeholder's position, one past the last item, which is
// where itemTexts(true) appends it.
enum ListId {
    OS,
    ComputerType,
    GraphicsInterface,
    CpuMaker,
    L2Cache,
    Socket,
    DiskSpeed,
    DiskCache,
    DiskInterface,
    Raid,
    MemoryType,
    MemorySpeed,
    MonitorInterface,
    PrinterInterface,
    PsuCabling,
};

// name, items, placeholder dashes, rows, add-mode index, add mode offers the
// placeholder, a missing file of an opened owner gives the whole list
const std::array<ChoiceList, ChoiceLists::ListCount> kLists{{
    {"operating system", kOS, 0, 27, 11, false, false},
    {"computer type", kComputerType, 0, 3, 0, false, false},
    {"graphics interface", kGraphicsInterface, 12, 7, 6, true, false},
    {"CPU maker", kCpuMaker, 10, 3, 1, false, false},
    {"L2 cache", kL2Cache, 7, 6, 5, true, false},
    {"socket", kSocket, 23, 12, 11, true, false},
    {"disk speed", kDiskSpeed, 8, 6, 5, true, false},
    {"disk cache", kDiskCache, 6, 5, 4, true, false},
    {"disk interface", kDiskInterface, 11, 6, 5, true, false},
    {"RAID", kRaid, 11, 6, 4, true, false},
    {"memory type", kMemoryType, 17, 9, 8, true, true},
    {"memory speed", kMemorySpeed, 12, 17, 16, true, true},
    {"monitor interface", kMonitorInterface, 16, 9, 8, true, false},
    {"printer interface", kPrinterInterface, 16, 5, 5, true, false},
    {"PSU cabling", kPsuCabling, 16, 9, 5, true, false},
}};

// Holds 33 entries, matching ControlCount; each points into kLists, which lives for the whole
// program, so the pointers never dangle.
const std::array<ChoiceControl, ChoiceLists::ControlCount> kControls{{
    {"CBOS", &kLists[OS]},
    {"CBTypPocitace", &kLists[ComputerType]},
    {"CBGrafickaKartaKonektor", &kLists[GraphicsInterface]},
    {"CBCPU", &kLists[CpuMaker]},
    {"CBCPUL2Cache", &kLists[L2Cache]},
    {"CBCPUPatice", &kLists[Socket]},
    {"CBRPM1Harddisk", &kLists[DiskSpeed]},
    {"CBRPM2Harddisk", &kLists[DiskSpeed]},
    {"CBRPM3Harddisk", &kLists[DiskSpeed]},
    {"CBRPM4Harddisk", &kLists[DiskSpeed]},
    {"CBCache1Harddisk", &kLists[DiskCache]},
    {"CBCache2Harddisk", &kLists[DiskCache]},
    {"CBCache3Harddisk", &kLists[DiskCache]},
    {"CBCache4Harddisk", &kLists[DiskCache]},
    {"CBKonektor1Harddisk", &kLists[DiskInterface]},
    {"CBKonektor2Harddisk", &kLists[DiskInterface]},
    {"CBKonektor3Harddisk", &kLists[DiskInterface]},
    {"CBKonektor4Harddisk", &kLists[DiskInterface]},
    {"CBRAID1", &kLists[Raid]},
    {"CBRAID2", &kLists[Raid]},
    {"CBRAID3", &kLists[Raid]},
    {"CBRAID4", &kLists[Raid]},
    {"CBTyp1Pamet", &kLists[MemoryType]},
    {"CBTyp2Pamet", &kLists[MemoryType]},
    {"CBTyp3Pamet", &kLists[MemoryType]},
    {"CBTyp4Pamet", &kLists[MemoryType]},
    {"CBRychlost1Pamet", &kLists[MemorySpeed]},
    {"CBRychlost2Pamet", &kLists[MemorySpeed]},
    {"CBRychlost3Pamet", &kLists[MemorySpeed]},
    {"CBRychlost4Pamet", &kLists[MemorySpeed]},
    {"CBMonitorKonektor", &kLists[MonitorInterface]},
    {"CBTiskarnaKonektor", &kLists[PrinterInterface]},
    {"CBZdrojKabelaz", &kLists[PsuCabling]},
}};

} // namespace

// The reserve makes room for the placeholder as well; the placeholder is appended only when the
// caller asks for it and the list has one, and it always comes last.
QStringList ChoiceList::itemTexts(bool withPlaceholder) const {
    QStringList texts;
    texts.reserve(count() + 1);
    for (const char* text : items)
        texts.append(QString::fromUtf8(text));
    if (withPlaceholder && hasPlaceholder())
        texts.append(placeholder());
    return texts;
}

// A linear search that returns -1 when nothing matches. This includes an empty text and the
// placeholder, because neither is among the items.
int ChoiceList::indexOf(const QString& stored) const {
    for (int i = 0; i < count(); ++i)
        if (stored == QString::fromUtf8(items[size_t(i)]))
            return i;
    return -1;
}

// For graphics interface, a stored "AGP4x" shows as itself, while "agp4x" shows as nothing because
// indexOf compares case exactly. A value marked placeholderShown shows 12 dashes.
QString ChoiceList::shownText(const FieldValue& value) const {
    if (value.placeholderShown && hasPlaceholder())
        return placeholder();
    return indexOf(value.text) >= 0 ? value.text : QString();
}

namespace ChoiceLists {

// Returns the table itself, so the reference stays valid for the program's whole run.
const std::array<ChoiceList, ListCount>& lists() {
    return kLists;
}
const std::array<ChoiceControl, ControlCount>& controls() {
    return kControls;
}

// Compares the name exactly against each control, in table order; the control names are plain
// Latin-1.
const ChoiceList* listFor(const QString& control) {
    for (const ChoiceControl& c : kControls)
        if (control == QLatin1String(c.control))
            return c.list;
    return nullptr;
}

} // namespace ChoiceLists
