/*
 * Holds the expected content of each fixed choice list as a table shared by tests: one ListCase
 * per list with the drop-downs filled from it, its items in order, its placeholder's dash count,
 * its row count and what add mode selects. controlsOf splits a case's space-separated control
 * names, and dashes builds placeholder text, so tests can compare a list's placeholder, items and
 * add-mode selection directly. Fifteen entries cover thirty-three controls, since six of the lists
 * are each shared by four drop-downs.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The fifteen fixed choice lists as the main window must offer them.
inline QString dashes(int n) {
    // A placeholder is a run of n hyphens; dashes(12) gives twelve.
    return QString(n, QLatin1Char('-'));
}

// Expected content of one choice list; several controls may share it.
struct ListCase {
    const char* controls; // the drop-down lists filled from the list
    QStringList items;
    int dashes; // 0: no placeholder
    // Compared as a fixed number per list; the table does not derive it from the item count.
    int rows;
    // Most lists with a placeholder select it in add mode; CBCPU selects an item although it has
    // one, and lists without a placeholder select an item.
    QString addMode; // selection in the add mode
};

inline const std::vector<ListCase>& expectedChoiceLists() {
    // The function-local static is built once on first call, so the returned reference stays valid
    // for every later caller.
    static const std::vector<ListCase> lists = {
        {"CBOS",
         {"Windows 95",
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
          "??? Linux"},
         0,
         27,
         "Windows XP Professional"},
        {"CBTypPocitace", {"Desktop/Tower", "Notebook", "Server"}, 0, 3, "Desktop/Tower"},
        {"CBGrafickaKartaKonektor",
         {"AGP2x", "AGP4x", "AGP8x", "INT.", "PCI", "PCI-E x16"},
         12,
         7,
         dashes(12)},
        {"CBCPU", {"AMD", "Intel"}, 10, 3, "Intel"},
        {"CBCPUL2Cache", {"256KB", "512KB", "1MB", "2MB", "4MB"}, 7, 6, dashes(7)},
        {"CBCPUPatice",
         {"AMD Socket 462 (A)", "AMD Socket 754", "AMD Socket 939", "AMD Socket 940", "AMD Socket AM2",
          "AMD Socket F", "Intel Socket 478", "Intel Socket 479", "Intel Socket 604", "Intel LGA 771",
          "Intel LGA 775"},
         23,
         12,
         dashes(23)},
        {"CBRPM1Harddisk CBRPM2Harddisk CBRPM3Harddisk CBRPM4Harddisk",
         {"4800", "5400", "7200", "10000", "15000"},
         8,
         6,
         dashes(8)},
        {"CBCache1Harddisk CBCache2Harddisk CBCache3Harddisk CBCache4Harddisk",
         {"1MB", "2MB", "8MB", "16MB"},
         6,
         5,
         dashes(6)},
        {"CBKonektor1Harddisk CBKonektor2Harddisk CBKonektor3Harddisk CBKonektor4Harddisk",
         {"IDE", "S-ATA", "S-ATA II", "SCSI", "USB"},
         11,
         6,
         dashes(11)},
        {"CBRAID1 CBRAID2 CBRAID3 CBRAID4", {"RAID 0", "RAID 1", "RAID 0+1", "RAID 5"}, 11, 6, dashes(11)},
        {"CBTyp1Pamet CBTyp2Pamet CBTyp3Pamet CBTyp4Pamet",
         {"DDR", "DDR ECC", "DDR II", "DDR II ECC", "DDR III", "DDR III ECC", "SDRAM", "SDRAM ECC"},
         17,
         9,
         dashes(17)},
        {"CBRychlost1Pamet CBRychlost2Pamet CBRychlost3Pamet CBRychlost4Pamet",
         {"100 MHz", "133 MHz", "166 MHz", "200 MHz", "266 MHz", "333 MHz", "400 MHz", "533 MHz", "667 MHz",
          "800 MHz", "1066 MHz", "1333 MHz", "1375 MHz", "1600 MHz", "1625 MHz", "1800 MHz"},
         12,
         17,
         dashes(12)},
        {"CBMonitorKonektor",
         {"D-SUB", "D-SUB+D-SUB", "D-SUB+DVI", "D-SUB+BNC", "DVI", "DVI+DVI", "DVI+BNC", "BNC"},
         16,
         9,
         dashes(16)},
        {"CBTiskarnaKonektor", {"BLUETOOTH", "IR", "PARALLEL", "USB", "WI-FI"}, 16, 5, dashes(16)},
        {"CBZdrojKabelaz", {"AT", "ATX", "ATX Modular", "BTX", "BTX Modular"}, 16, 9, dashes(16)},
    };
    return lists;
}

inline QStringList controlsOf(const ListCase& c) {
    // "CBRAID1 CBRAID2 CBRAID3 CBRAID4" gives four names; SkipEmptyParts drops empty pieces from
    // doubled spaces.
    return QString::fromLatin1(c.controls).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}
