#pragma once

#include "common/Result.h"

#include <QString>
#include <QStringList>
#include <optional>

// The recorded PC's user accounts as the accounts window keeps them: one
// line per account in _Profily.ext, the main administrator password alone
// in _HlavniAdmin.ext. Paths are DataFolder + owner + suffix; an unsafe
// owner name is refused before anything is touched.
namespace UserAccounts {

QString listSuffix();  // "_Profily.ext"
QString adminSuffix(); // "_HlavniAdmin.ext"

// The labels of a list line, in the language current when it is added.
struct LineTexts {
    QString userNameLabel;      // "Uživatelské jméno:"
    QString passwordLabel;      // "heslo:"
    QString passwordNone;       // "NENÍ", stands for an empty password
    QString administratorLabel; // "administrátor:"
};

// "<label> <name>, <label> <password>, <label> <flag>", nothing escaped.
QString accountLine(const LineTexts& texts, const QString& userName, const QString& password,
                    const QString& administratorFlag);

// Whole lines compared as the user's locale sorts them, letter case aside.
bool sortsBefore(const QString& a, const QString& b);
// Where a line joins sorted lines: after every line that does not sort
// after it, so equal lines keep the order they came in.
qsizetype sortedPosition(const QStringList& sortedLines, const QString& line);
// The lines in list order, each put at its sorted place in turn.
QStringList sortedLines(const QStringList& lines);

// The list file: every line followed by CR LF. Its lines back.
QString listFileText(const QStringList& lines);
QStringList listFromFile(const QString& fileText);

// The password file holds the password exactly; a line break that a hand
// edit left in it does not belong to the password.
QString passwordFromFile(const QString& fileText);

// Both files of an owner as the window loads them.
struct Stored {
    QStringList lines;               // the list file's lines, sorted; empty without a file
    bool listPresent = false;        // the list file was read
    std::optional<QString> password; // the password file's password, when read
    QStringList unreadable;          // files that are there but could not be read
};
Stored read(const QString& owner);
// Each change of the window is one OK of its own, under the writer lock.
// Fails when the file cannot be written or stays, and before touching it
// when it is there but cannot be read.
// The list file holds the lines; no lines delete it.
Status writeList(const QString& owner, const QStringList& lines);
// The password file holds the password; none deletes it.
Status writePassword(const QString& owner, const std::optional<QString>& password);

} // namespace UserAccounts
