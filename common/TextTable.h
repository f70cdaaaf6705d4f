#pragma once

#include "common/LanguageFile.h"
#include "common/TextEntry.h"

#include <QHash>
#include <QString>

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
