#pragma once

#include "common/IniFile.h"
#include "core/ImportStep.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <span>

// The hardware list file that the detection utility writes, read into the
// changes its import makes to the main window's controls. The whole file
// is read and checked before any control changes.
namespace HardwareList {

// Section "Temp", key "Temp": the format both programs must agree on.
inline constexpr const char* formatTag = "35429929";
// Larger files are not hardware lists; they read as empty.
inline constexpr qint64 maxFileSize = 16 * 1024 * 1024;

// How a value reaches its control.
enum class How {
    Text,          // the control's whole text is the value; absent empties it
    BuildDate,     // a valid "d.m.yyyy" date sets the picker and hides the set-date button
    DiskInterface, // "IDE", "SCSI", "USB" select their item; anything else leaves the choice
    CpuMaker,      // "AMD" selects AMD; anything else, Intel
    DualCore,      // checked exactly for "Dual Core"
    DomainChoice,  // a domain name selects the domain, none the workgroup
    Dhcp,          // unchecked, then checked for "DHCP"
};

struct Mapping {
    const char* section;
    const char* key;
    const char* control;
    How how;
};

// Every value of the file in the order the import sets it.
std::span<const Mapping> mapping();

struct Plan {
    bool accepted = false; // the format tag matched
    QList<ImportStep> steps;
    // A build date was present but is not a valid date; it was left out.
    bool buildDateLeftOut = false;
};

Plan plan(const IniFile& file);
// The text of a file as stored (any code page the readers accept).
Plan planBytes(const QByteArray& bytes);
// A missing, unreadable or oversized file reads as empty, so it is refused.
Plan planFile(const QString& path);

} // namespace HardwareList
