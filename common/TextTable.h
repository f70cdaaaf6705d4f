#pragma once

#include "common/LanguageFile.h"

#include <QHash>
#include <QString>
#include <span>

enum class TextProperty {
    Caption, // button/label/check box text, window or group box title, tab text, menu or action text
    Hint,    // tool tip and status tip
    Held,    // not put on a control: kept for the window's handlers
};

// One translatable text of a window: where it is read and where it goes.
struct TextEntry {
    const char* section;
    const char* key;
    const char* czech;   // built-in default (UTF-8)
    const char* control; // objectName; "" for the window itself
    TextProperty property;
};

using TextTable = std::span<const TextEntry>;

// The text of one entry in a language file; its Czech default when missing.
QString entryText(const TextEntry& entry, const LanguageFile& file = LanguageFile::current());
// Every text of the table read from the language file, keyed by the
// entry's key (last entry wins when a key stands twice).
QHash<QString, QString> tableTexts(TextTable table, const LanguageFile& file);
// The text of the table's entry with this key in the current language; ""
// when no entry has the key.
QString tableText(TextTable table, const char* key);
// A text kept from tableTexts (or the like) by key; the table's Czech
// default where it was not kept; "" when no entry has the key.
QString keptText(const QHash<QString, QString>& texts, TextTable table, const char* key);
