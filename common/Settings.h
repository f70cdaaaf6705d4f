#pragma once

#include "common/IniFile.h"
#include "common/Language.h"
#include "common/Result.h"

#include <QList>
#include <QString>
#include <utility>

// Settings.ini in DataFolder: one section per option and one per language
// (named after it), key "Checked" (the circle option's enabled state uses
// "Enabled"), 1 or 0.
//
// The file is read once and kept parsed; every use compares the file's
// stamp (identity, size, change times) and reads it again only when it
// changed, so each reader still sees the file as it is now. A file larger
// than BoundedFile::kMaxIniSize is refused: the user is told once, every
// option reads its default and nothing is ever written over it. Anything
// else in the file's place (a named pipe, a folder) reads as defaults too,
// and a write fails instead of replacing it.
enum class SettingsOption {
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

// Where one value of Settings.ini is kept, and what it reads while missing.
// Made from a fixed option, or from a language for its check mark: the
// language's section, key "Checked", set by default for the default language
// alone. Both convert implicitly, so either names a value to read or write.
struct SettingsEntry {
    SettingsEntry(SettingsOption option);
    SettingsEntry(Language language);

    QString section;
    QString key;
    bool defaultValue;
};

namespace Settings {

QString path(); // DataFolder + "Settings.ini"
// A regular file is there (a refused one counts).
bool exists();
// The file is there but too large to be read.
bool refused();
// The whole file as it is now (empty when missing or refused).
IniFile file();

bool read(const SettingsEntry& entry);
QString readString(const QString& section, const QString& key, const QString& defaultValue);
// Writes keys in place, in one write of the file, and only when one of them
// is missing or reads otherwise; fails when the file cannot be written or
// read. Does nothing while the file is refused.
Status write(const SettingsEntry& entry, bool value);
Status write(const QList<std::pair<SettingsEntry, bool>>& values);

} // namespace Settings
