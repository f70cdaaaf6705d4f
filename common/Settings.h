#pragma once

#include <QString>

// Settings.ini in DataFolder: one section per option, key "Checked" (the
// circle option's enabled state uses "Enabled"), 1 or 0. Every read opens
// the file anew; nothing is cached between uses.
enum class SettingsOption {
    Czech,
    Dutch,
    English,
    French,
    ShowWeekNumbers,
    ShowToday,
    ShowCircle,
    ShowCircleEnabled,
    LargeIcon,
    SmallIcon,
    List,
    Report,
    Thumbnail,
    Tile,
    CheckUpdates,
    ShowHint,
    IncludeNotes,
};

struct SettingsEntry {
    SettingsOption option;
    const char* section;
    const char* key;
    bool defaultValue;
};

namespace Settings {

const SettingsEntry& entry(SettingsOption option);
QString path(); // DataFolder + "Settings.ini"
bool exists();

bool read(SettingsOption option);
// Writes one key in place; throws AppError when the file cannot be written.
void write(SettingsOption option, bool value);

} // namespace Settings
