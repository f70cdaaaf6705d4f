#include "detect/MessageBoxes.h"

#include <QWidget>

namespace detect {

namespace {
class RealMessageBoxes : public MessageBoxes {
public:
    QMessageBox::StandardButton show(QWidget* parent, const MessageRequest& request) override {
        QMessageBox box(request.icon, request.title, request.text, request.buttons, parent);
        box.setTextFormat(Qt::PlainText);
        if (request.defaultButton != QMessageBox::NoButton)
            box.setDefaultButton(request.defaultButton);
        return QMessageBox::StandardButton(box.exec());
    }
};

std::unique_ptr<MessageBoxes>& current() {
    static std::unique_ptr<MessageBoxes> service = std::make_unique<RealMessageBoxes>();
    return service;
}
} // namespace

MessageBoxes& MessageBoxes::instance() {
    return *current();
}

void MessageBoxes::install(std::unique_ptr<MessageBoxes> service) {
    current() = service ? std::move(service) : std::make_unique<RealMessageBoxes>();
}

QString applicationTitle() {
    return QStringLiteral("Tessaro Detect 3.6");
}

void showPlain(QWidget* parent, const QString& text) {
    MessageBoxes::instance().show(parent, {applicationTitle(), text, QMessageBox::NoIcon, QMessageBox::Ok});
}

bool askYesNo(QWidget* parent, const QString& title, const QString& text,
              QMessageBox::StandardButton defaultButton) {
    return MessageBoxes::instance().show(parent, {title, text, QMessageBox::Question,
                                                  QMessageBox::Yes | QMessageBox::No, defaultButton}) ==
           QMessageBox::Yes;
}

void showFailure(QWidget* parent, const QString& text) {
    MessageBoxes::instance().show(parent, {applicationTitle(), text, QMessageBox::Critical, QMessageBox::Ok});
}

} // namespace detect
