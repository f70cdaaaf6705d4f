/*
 * File and print dialogs go through one replaceable service. instance() returns the current one,
 * which is RealDialogService unless install() has put another in place. Passing a null service to
 * install() puts the real one back. The real service runs Qt's own QFileDialog, set up from a
 * FileDialogRequest, and a QPrintDialog limited to whole printouts on a printer. qtFilter converts
 * the stored "|" filter form into Qt's ";;" form.
 */
#include "widgets/DialogService.h"

#include "widgets/LocalFileDialog.h"
#include "widgets/MessageService.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

class RealDialogService : public DialogService {
public:
    QString openFile(QWidget* parent, const FileDialogRequest& request) override {
        return run(parent, request, QFileDialog::AcceptOpen);
    }
    QString saveFile(QWidget* parent, const FileDialogRequest& request) override {
        return run(parent, request, QFileDialog::AcceptSave);
    }
    bool print(QWidget* parent, QPrinter& printer) override {
        QPrintDialog dialog(&printer, parent);
        // The printed list always prints every page, and only on a printer.
        dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        return dialog.exec() == QDialog::Accepted;
    }
    bool hasPrinters() override { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

private:
    static QString run(QWidget* parent, const FileDialogRequest& request, QFileDialog::AcceptMode mode) {
        QFileDialog dialog(parent, request.title, request.directory, request.filter);
        dialog.setAcceptMode(mode);
        // Open accepts only an existing file, while save accepts any name, including a new one.
        dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                           : QFileDialog::AnyFile);
        // Qt's own dialog: the view commands need its list and detail views.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        LocalFileDialog::apply(dialog);
        if (!request.defaultSuffix.isEmpty())
            dialog.setDefaultSuffix(request.defaultSuffix);
        if (!request.selectedFile.isEmpty())
            dialog.selectFile(request.selectedFile);
        // configure runs after every option set here, so it can change any of them.
        if (request.configure)
            request.configure(dialog);
        // Its question before replacing a file is a QMessageBox of Qt's own.
        guardMessageBoxLetters();
        // Cancelling, or accepting with no file selected, both give an empty string.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().constFirst();
    }
};

std::unique_ptr<DialogService>& current() {
    // Created on first use; whatever install() puts here lives until it is replaced or the program
    // ends.
    static std::unique_ptr<DialogService> service = std::make_unique<RealDialogService>();
    return service;
}

} // namespace

DialogService& DialogService::instance() {
    return *current();
}

void DialogService::install(std::unique_ptr<DialogService> service) {
    // A null service puts the real one back, so instance() never dereferences an empty pointer.
    current() = service ? std::move(service) : std::make_unique<RealDialogService>();
}

QString qtFilter(const QString& pipeFilter) {
    const QStringList parts = pipeFilter.split(QLatin1Char('|'));
    QStringList filters;
    // Parts are read in description and pattern pairs, and an odd last part is dropped: "a|b|c"
    // gives just "a (b)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts.at(i);
        const QString patterns = QString(parts.at(i + 1)).replace(QLatin1Char(';'), QLatin1Char(' '));
        // For example, "Backup" with "*.tsa;*.tsd" becomes "Backup (*.tsa *.tsd)".
        if (!description.contains(QLatin1Char('(')))
            description += QStringLiteral(" (%1)").arg(patterns);
        filters.append(description);
    }
    return filters.join(QStringLiteral(";;"));
}
