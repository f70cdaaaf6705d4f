#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>

// The causes a message tells, in the current language: each text
// ErrorCause gives a system error, and the write's own words where the
// system gave none. A message that tells one cause holds exactly one.
namespace ToldCauses {

QStringList phrases();
// How many times message tells a cause, any of phrases().
int count(const QString& message);
// The words a text uses to guess a cause (a full disk, a missing
// permission, a read-only disk), in the current language: a message holds
// none of them but in the cause it tells.
QRegularExpression guessWords();

} // namespace ToldCauses
