#pragma once

#include <QMessageBox>
#include <QString>
#include <memory>

class QWidget;

namespace detect {

struct MessageRequest {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton; // Qt's choice
};

// Every message box of the utility goes through this service; tests
// install one that answers from a script.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual QMessageBox::StandardButton show(QWidget* parent, const MessageRequest& request) = 0;

    static MessageBoxes& instance();
    // Takes ownership; nullptr restores the real boxes.
    static void install(std::unique_ptr<MessageBoxes> service);
};

// From the first call on, a mnemonic letter pressed without Alt answers no
// message box of the application (Alt with it does). The real boxes call it.
void guardMessageBoxLetters();

// The application title, the caption of plain boxes.
QString applicationTitle();
// A plain box: the text and OK under the application title.
void showPlain(QWidget* parent, const QString& text);
// A question with Yes and No; true on Yes. Enter answers defaultButton.
bool askYesNo(QWidget* parent, const QString& title, const QString& text,
              QMessageBox::StandardButton defaultButton = QMessageBox::Yes);
// A failure that ended a handler: error icon, OK, the application title.
void showFailure(QWidget* parent, const QString& text);

} // namespace detect
