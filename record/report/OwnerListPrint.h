#pragma once

#include "common/Language.h"
#include "core/OwnerListInput.h"
#include "record/report/PreparedReport.h"

#include <QHash>
#include <QString>

class QWidget;

// The print command of the printed owner list.
namespace OwnerListPrint {

// The whole command for the owner shown in mainWindow: gathers the input,
// prepares the layout of the language, shows the print dialog and prints.
// texts: ExportTexts::table() as read when the main window was shown.
// Failures are reported to the user; returns true when it printed.
bool run(QWidget* mainWindow, const QHash<QString, QString>& texts, Language language);

// The report of one owner, titled with the owner's name.
PreparedReport prepare(const OwnerListInput& input, const QHash<QString, QString>& texts, Language language);
// The print dialog (one copy, collated; a warning instead when no printer
// is installed), then the report. Throws AppError when printing fails.
bool print(QWidget* parent, const PreparedReport& report, const QHash<QString, QString>& texts);

} // namespace OwnerListPrint
