#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

class TFormHlavni;

// A complete owner record typed into the main window: every field set,
// each choice list on its last real item, and the files Add must write
// for it, byte for byte.
namespace GoldenRecord {

inline const QString owner = QStringLiteral("Jan Novák");

void fill(TFormHlavni& window);
// Suffix and exact bytes of every file of DataFolder the record yields.
const QList<QPair<QString, QByteArray>>& dataFiles();

// Writes the 90 files of the detail windows for an owner, each naming itself.
void writeDetailFiles(const QString& owner);

} // namespace GoldenRecord
