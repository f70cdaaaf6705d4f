#pragma once

#include "common/Result.h"
#include "core/record/ComponentSlot.h"
#include "core/record/WarrantyStatus.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>
#include <vector>

// The warranty dates of one owner's slots, read from the per-slot dates
// files in slot order as the warranty window loads them: a malformed date
// stops the reading there, and later slots stay unread.
struct WarrantyDates {
    struct Slot {
        bool hasFile = false;      // the dates file exists
        std::optional<QDate> from; // loaded start date
        std::optional<QDate> to;   // loaded end date
    };
    std::array<Slot, ComponentSlotCount> perSlot{};
    // Why reading stopped early ("'x' is not a valid date"); none when it did not.
    std::optional<Failure> malformed;
    int stoppedAt = -1; // the slot whose date was malformed, or -1
    // Read past malformed dates: the slots whose dates file held none, in
    // slot order. Their dates stay unloaded and they have no status.
    std::vector<int> skipped;

    // The status of slot i: none when it has no dates file or its end date
    // was never loaded.
    std::optional<WarrantyStatus> status(int slot, const QDate& today) const;
};

enum class MalformedDates {
    Stop, // as the warranty window loads: later slots stay unread
    Skip, // as an owner is opened: only that slot goes without dates
};

// Reads the dates files of an owner (whose name must be safe).
WarrantyDates readWarrantyDates(const QString& owner, MalformedDates onMalformed = MalformedDates::Stop);

// The settings files' sections that are never written (week numbers, today
// display, today circle) are erased from each slot's settings file; a file
// that does not exist is not created. Skipped while another running copy
// holds the writer lock. Fails when a file cannot be written.
Status eraseUnusedWarrantySections(const QString& owner);
