#pragma once

#include <QString>
#include <QStringList>

// Filling a message's placeholders with outside text (file, entry and owner
// names, values).
namespace MessageText {

// The text with each "%1" to "%9" that has an argument replaced by it, in
// one pass over the text alone: what an argument holds ("%2" in a file
// name) is shown as it is and never filled again. A placeholder without an
// argument stays as it stands.
QString fill(const QString& text, const QStringList& args);

} // namespace MessageText
