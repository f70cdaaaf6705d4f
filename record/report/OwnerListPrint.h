#pragma once

#include "common/Language.h"
#include "common/Result.h"
#include "core/record/OwnerRecordValue.h"
#include "core/report/OwnerListInput.h"
#include "record/report/PreparedReport.h"

#include <QHash>
#include <QString>

class QWidget;

// The print command of the printed owner list.
namespace OwnerListPrint {

// The whole command for the owner the main window shows: shown is the
// record gathered from it (OwnerRecordForm::gather); gathers the files, prepares
// the layout of the language, shows the print dialog and prints.
// texts: ExportTexts::table() as read when the main window was shown.
// Failures are reported to the user over parent; returns true when it printed.
bool run(QWidget* parent, const OwnerRecordValue& shown, const QHash<QString, QString>& texts,
         Language language);

// The report of one owner, titled with the owner's name.
PreparedReport prepare(const OwnerListInput& input, const QHash<QString, QString>& texts, Language language);
// The print dialog (one copy, collated; a warning instead when no printer
// is installed), then the report: whether it printed; fails when printing
// fails.
Result<bool> print(QWidget* parent, const PreparedReport& report, const QHash<QString, QString>& texts);

} // namespace OwnerListPrint
