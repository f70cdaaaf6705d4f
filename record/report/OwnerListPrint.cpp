/*
 * Runs the owner list print command. It gathers the input from the shown record and the files,
 * then expands the language's layout with the values and today's date. Next it shows the print
 * dialog and prints. Failures come back as Result or Status to run, which hands them to
 * reportErrors to show over the parent.
 */
#include "record/report/OwnerListPrint.h"
#include "common/ErrorTexts.h"

#include "common/Clock.h"
#include "core/report/ExportTexts.h"
#include "core/report/OwnerListValues.h"
#include "record/report/OwnerListLayouts.h"
#include "record/report/OwnerListSources.h"
#include "widgets/DialogService.h"
#include "widgets/MessageService.h"

#include <QPrinter>

namespace OwnerListPrint {

PreparedReport prepare(const OwnerListInput& input, const QHash<QString, QString>& texts, Language language) {
    PreparedReport report = PreparedReport::prepare(OwnerListLayouts::forLanguage(language),
                                                    OwnerListValues::variables(input, texts), Clock::today());
    // The title comes from the MemoMajitel control's value; setUpPrinter uses it as the document
    // name only when it is not empty.
    report.setTitle(input.controls.value(QStringLiteral("MemoMajitel")));
    return report;
}

Result<bool> print(QWidget* parent, const PreparedReport& report, const QHash<QString, QString>& texts) {
    DialogService& dialogs = DialogService::instance();
    // Without a printer: a warning, then false without a failure, so reportErrors shows nothing
    // more.
    if (!dialogs.hasPrinters()) {
        showMessage(parent, applicationTitle(), ExportTexts::text(texts, "PrintNoPrinter"),
                    QMessageBox::Warning, QMessageBox::Ok);
        return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    report.setUpPrinter(printer);
    // One collated copy. PreparedReport::print repeats the pages itself only when the printer
    // cannot make copies.
    printer.setCopyCount(1);
    printer.setCollateCopies(true);
    if (!dialogs.print(parent, printer))
        return false;
    if (!report.print(printer))
        return ErrorTexts::failure(ErrorTexts::PrintNotStarted, {report.title()});
    return true;
}

bool run(QWidget* parent, const OwnerRecordValue& shown, const QHash<QString, QString>& texts,
         Language language) {
    bool printed = false;
    reportErrors(parent, [&]() -> Status {
        const Result<OwnerListInput> input = OwnerListSources::gather(shown);
        if (!input)
            return input.failure();
        const Result<bool> done = print(parent, prepare(*input, texts, language), texts);
        if (!done)
            return done.failure();
        // printed stays false when gathering fails, no printer exists or the dialog is dismissed.
        printed = *done;
        return {};
    });
    return printed;
}

} // namespace OwnerListPrint
