#pragma once

#include <QByteArray>
#include <QString>

// oeminfo.ini in DocumentsFolder, in the Windows OEM information layout.
namespace OemInfoFile {

// DocumentsFolder + "oeminfo.ini".
QString path();

// The whole file text: [General] with Manufacturer= and Model=, a line of
// one carriage return, [Support Information] and the support lines as
// typed, every line ended by CR LF. Line breaks in the one-line values
// would start new keys, so they become blanks.
QString text(const QString& manufacturer, const QString& model, const QString& supportLines);
// That text as Windows reads it: in the ANSI code page of the program's
// language, not UTF-8.
QByteArray bytes(const QString& manufacturer, const QString& model, const QString& supportLines);

} // namespace OemInfoFile
