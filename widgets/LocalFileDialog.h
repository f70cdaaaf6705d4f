#pragma once

#include "common/TextTable.h"

#include <QLocale>
#include <QString>

class QFileDialog;

// Qt's own file dialog in the program's language: its sizes and dates in
// the default locale (Qt formats them in the system's), its word for a
// folder from the language file (Qt's translations lack it),
// and its detail columns wide enough for what they show.
namespace LocalFileDialog {

// The dialog's own words (section Dialogs).
TextTable texts();

void apply(QFileDialog& dialog);

// A file's size as the dialog shows it: under 1 KiB the count of bytes
// with the word inflected for it in the program's languages ("1 bajt",
// "3 bajty", "9 bajtů"), above that Qt's own form.
QString sizeText(const QLocale& locale, qint64 bytes);

} // namespace LocalFileDialog
