#pragma once

#include "common/IniFile.h"
#include "common/Result.h"
#include "core/record/OwnerRecordValue.h"

#include <QByteArray>
#include <QString>
#include <bitset>
#include <span>
#include <vector>

// The hardware list file that the detection utility writes, read into the
// values its import gives the owner's record. The whole file is read and
// checked before the window takes any of it.
namespace HardwareList {

// Section "Temp", key "Temp": the format both programs must agree on.
inline constexpr const char* formatTag = "35429929";
// A detected computer's list is a few kilobytes (twice that in UTF-16);
// larger files are no hardware lists and are refused unread.
inline constexpr qint64 maxFileSize = 64 * 1024;

// How a value of the file becomes a field's value.
enum class How {
    Text,          // the field's text is the value; absent empties it
    BuildDate,     // a valid "d.m.yyyy" date sets the build date; anything else leaves it
    DiskInterface, // "IDE", "SCSI", "USB" choose their item; anything else leaves the choice
    CpuMaker,      // "AMD" chooses AMD; anything else, Intel
    DualCore,      // checked exactly for "Dual Core"
    Domain,        // the domain's text; a name chooses the domain, none the workgroup
    Dhcp,          // the DHCP box both address fields depend on: checked exactly for "DHCP"
};

struct Mapping {
    const char* section;
    const char* key;
    const char* control; // the field's control; for Dhcp, the box of the address fields
    How how;
};

// Every value of the file in the order the import reads it.
std::span<const Mapping> mapping();

// What one hardware list gives the owner's record, in the field table's
// terms (FieldValue): the fields the file sets; every other field keeps
// what the window holds.
//   texts: text; the build date: date, and partner (a build date is set);
//   the disk interfaces and the CPU maker: the chosen item as text;
//   CBDualCore: partner; MemoDomena and MemoSkupina: text, and partner
//   for the chosen radio button; the address fields: text, and partner
//   for the DHCP box. The owner's name is also the record's owner.
class Import {
public:
    bool accepted = false; // the format tag matched; nothing is set otherwise
    OwnerRecordValue record;
    // A build date was present but is not a valid date; it was left out.
    bool buildDateLeftOut = false;

    bool sets(const OwnerField& field) const { return m_sets.test(field.index()); }
    // The fields the file sets, in the order the window takes them: the
    // order of the file's values, so the domain's text comes before the
    // choice of domain or workgroup and the addresses before the DHCP box.
    std::vector<const OwnerField*> fields() const;
    // The field's value, marking it set.
    FieldValue& set(const OwnerField& field);

    bool operator==(const Import&) const = default;

private:
    std::bitset<OwnerFields::FieldCount> m_sets;
};

Import read(const IniFile& file);
// The text of a file as stored (any code page the readers accept).
Import readBytes(const QByteArray& bytes);
// A missing file reads as empty, so it is refused; something there that
// could not be read (no regular file, or one larger than maxFileSize) fails.
Result<Import> readFile(const QString& path);

} // namespace HardwareList
