#include "widgets/MessageService.h"

#include "common/Notices.h"

#include <QApplication>

namespace {

class RealMessageService : public MessageService {
public:
    QMessageBox::StandardButton show(QWidget* parent, const MessageRequest& request) override {
        QMessageBox box(request.icon, request.title, messageBoxText(request.text), request.buttons, parent);
        box.setTextFormat(Qt::PlainText);
        if (request.defaultButton != QMessageBox::NoButton)
            box.setDefaultButton(request.defaultButton);
        const int result = box.exec();
        return static_cast<QMessageBox::StandardButton>(result);
    }
};

std::unique_ptr<MessageService>& current() {
    static std::unique_ptr<MessageService> service = std::make_unique<RealMessageService>();
    return service;
}

// Every program with windows shows the warnings of the layers below as
// boxes, from before main on.
[[maybe_unused]] const bool g_noticesShown = (Notices::setSink(&showNoticeBox), true);

} // namespace

MessageService& MessageService::instance() {
    return *current();
}

void MessageService::install(std::unique_ptr<MessageService> service) {
    current() = service ? std::move(service) : std::make_unique<RealMessageService>();
}

QString messageBoxText(const QString& text) {
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

QString applicationTitle() {
    const QString name = QApplication::applicationDisplayName();
    return name.isEmpty() ? QStringLiteral("Tessaro") : name;
}

void showInfo(QWidget* parent, const QString& text) {
    MessageService::instance().show(parent, {applicationTitle(), text, QMessageBox::NoIcon, QMessageBox::Ok});
}

QMessageBox::StandardButton showMessage(QWidget* parent, const QString& title, const QString& text,
                                        QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton) {
    return MessageService::instance().show(parent, {title, text, icon, buttons, defaultButton});
}

void showError(QWidget* parent, const QString& text) {
    MessageService::instance().show(parent,
                                    {applicationTitle(), text, QMessageBox::Critical, QMessageBox::Ok});
}

void showNoticeBox(const QString& title, const QString& text) {
    showMessage(nullptr, title, text, QMessageBox::Warning, QMessageBox::Ok);
}
