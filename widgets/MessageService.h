#pragma once

#include "common/Result.h"

#include <QMessageBox>
#include <QString>
#include <memory>

class QWidget;

// One message box as the program asks for it.
struct MessageRequest {
    QString title;
    QString text; // plain text; a lone CR is a line break
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    // Esc and the window's close button do nothing, so only a button
    // answers: for questions whose No throws typed values away (Qt would
    // take Esc for No).
    bool escapeIgnored = false;
};

// Every message box goes through this service, so tests can answer them.
class MessageService {
public:
    virtual ~MessageService() = default;
    virtual QMessageBox::StandardButton show(QWidget* parent, const MessageRequest& request) = 0;

    static MessageService& instance();
    // Takes ownership; nullptr restores the real implementation.
    static void install(std::unique_ptr<MessageService> service);
};

// The box the real service shows (exposed so its look can be checked).
QString messageBoxText(const QString& text);

// Shows the request in a real QMessageBox, modally, and returns the button
// that answered it; the real service's way, exposed so tests can press keys
// in the real box.
QMessageBox::StandardButton runMessageBox(QWidget* parent, const MessageRequest& request);

// From the first call on, a mnemonic letter pressed without Alt answers no
// message box of the application, Qt's own included (Alt with it does).
void guardMessageBoxLetters();

// The application title, the caption of plain information boxes.
QString applicationTitle();

// A plain information box: the text, an OK button, no icon.
void showInfo(QWidget* parent, const QString& text);
QMessageBox::StandardButton showMessage(QWidget* parent, const QString& title, const QString& text,
                                        QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
// A question whose No throws typed values away: Esc does nothing.
QMessageBox::StandardButton askKeepingTyped(QWidget* parent, const QString& title, const QString& text,
                                            QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                                            QMessageBox::StandardButton defaultButton);
// The application's default exception message: the error text, OK, the
// error icon, the application title.
void showError(QWidget* parent, const QString& text);

// A warning from the layers below (Notices): a box with the warning icon
// and OK.
void showNoticeBox(const QString& title, const QString& text);

// A failure told as the default exception message, in the current language.
void showFailure(QWidget* parent, const Failure& failure);

// Runs a handler body that returns a Status: the one place a failure met
// below the windows becomes the default exception message. Returns false
// when it failed.
template <typename F> bool reportErrors(QWidget* parent, F&& body) {
    const Status status = body();
    if (status)
        return true;
    showFailure(parent, status.failure());
    return false;
}
