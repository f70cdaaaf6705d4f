#pragma once

#include "core/details/DetailFile.h"
#include "core/record/ComponentSlot.h"

#include <QDate>
#include <QString>

// The per-slot files of an owner beside the dates files: the settings file
// (period and the two flags), the dates file as the warranty OK writes it,
// the serial-number file, and the owner field files whose presence shows a
// slot's tab. Every path is DataFolder + owner + suffix; an unsafe owner
// name is refused before anything is touched. Each change holds the
// writer lock and puts its files in place together (DetailFile::commit).
namespace WarrantyFiles {

inline constexpr int MinPeriod = 0;
inline constexpr int MaxPeriod = 50;
inline constexpr int DefaultPeriod = 2;

// What a slot's settings file says; a missing file or key reads as no
// warranty, period not remembered, 2 years.
struct Settings {
    bool noWarranty = true;
    bool remember = false;
    int period = DefaultPeriod; // limited to 0..50; a value that is no number reads as 2
};
Settings readSettings(const QString& owner, const ComponentSlot& slot);

// Writes the settings file (period, no-warranty 0, remember flag) and the
// dates file (from and to as "d.m.yyyy"), each key in place in the file's
// existing content, as one change: both or neither. Fails when a file
// cannot be written or another copy is writing, and before writing anything
// when either file is there but cannot be read.
Status saveWarranty(const QString& owner, const ComponentSlot& slot, int period, bool remember,
                    const QDate& from, const QDate& to);
// Deletes the dates and the settings file as one change; missing files are
// skipped. Fails when a file stays, and before deleting anything when
// either file is there but cannot be read.
Status removeWarranty(const QString& owner, const ComponentSlot& slot);

// The stored serial number, its text as field text ("\n" between lines);
// unreadable when something is there that cannot be read (a named pipe, a
// folder, a device).
DetailFile::Stored readSerial(const QString& owner, const ComponentSlot& slot);
// Stores the field text (CR LF between lines, none after the last) or, for
// an empty text, deletes the file. Fails when the file cannot be written or
// deleted, and before touching it when it is there but cannot be read.
Status saveSerial(const QString& owner, const ComponentSlot& slot, const QString& text);

bool hasComponent(const QString& owner, const ComponentSlot& slot); // the presence file exists
bool hasDates(const QString& owner, const ComponentSlot& slot);     // the dates file exists
bool hasNote(const QString& owner, const ComponentSlot& slot);      // the slot's note file exists

// The end date of a warranty of whole years: the same day and month, or the
// month's last day when the day does not exist there (29 February).
QDate endDate(const QDate& start, int years);

} // namespace WarrantyFiles
