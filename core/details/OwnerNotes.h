#pragma once

#include "common/Result.h"

#include <QString>
#include <QStringList>

// The owner's note _Poznamky.ext and its alignment _Poznamky.ini. Paths are
// DataFolder + owner + suffix; an unsafe owner name is refused before
// anything is touched.
namespace OwnerNotes {

QString noteSuffix();      // "_Poznamky.ext"
QString alignmentSuffix(); // "_Poznamky.ini"

struct Value {
    QString note; // the memo's text ("\n" between lines)
    // The alignment file's three flags, sections Doleva, Doprostred, Doprava;
    // without a file (or a section) left alone is set.
    bool left = true;
    bool centre = false;
    bool right = false;
};

struct Stored {
    Value value;
    // The alignment file first, then the note: files that are there but
    // could not be read. The window then stores nothing.
    QStringList unreadable;
};
Stored read(const QString& owner);

// One OK, under the writer lock, both files or neither: a note is stored
// with its alignment file (the three flags written in place into its
// content); an empty note deletes both when the note file is there, and
// touches nothing otherwise. Fails when a file cannot be written, and before
// anything when one of them is there but cannot be read.
Status write(const QString& owner, const Value& value);

} // namespace OwnerNotes
