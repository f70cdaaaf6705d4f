#pragma once

#include <QFileDialog>
#include <QString>
#include <functional>
#include <memory>

class QPrinter;
class QWidget;

// One open or save dialog as the program asks for it.
struct FileDialogRequest {
    QString title;
    QString directory;
    QString filter; // Qt form: "Owner file (*.maj)"; see qtFilter()
    QString defaultSuffix;
    QString selectedFile;
    // Run by the real dialog once it exists (view mode, signals ...).
    std::function<void(QFileDialog&)> configure;
};

// File and print dialogs go through this service, so tests can answer them.
class DialogService {
public:
    virtual ~DialogService() = default;
    // The chosen file, or "" when the dialog was cancelled.
    virtual QString openFile(QWidget* parent, const FileDialogRequest& request) = 0;
    virtual QString saveFile(QWidget* parent, const FileDialogRequest& request) = 0;
    // True when the user confirmed printing; the printer is set up then.
    virtual bool print(QWidget* parent, QPrinter& printer) = 0;
    // Whether any printer is installed.
    virtual bool hasPrinters() = 0;

    static DialogService& instance();
    static void install(std::unique_ptr<DialogService> service);
};

// "Text (*.a)|*.a|All|*.*" (the stored filter form) to Qt's ";;" form.
QString qtFilter(const QString& pipeFilter);
