#include "widgets/MessageService.h"

#include "common/Failure.h"
#include "common/Notices.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPointer>

namespace {

// A box that only its buttons answer: Qt would click No for Esc or the
// window's close button.
class ButtonsOnlyBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Cancel)) {
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

// Qt's message box clicks the button whose mnemonic letter is pressed
// without Alt, as Windows does: a user still typing when a question comes
// up would answer it unseen, deleting or overwriting. Such a key does
// nothing in any message box, Qt's own ones too (the file dialog's replace
// question); Alt with the letter, Tab, Space, Enter and Esc are untouched.
class LetterAloneFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto* box = qobject_cast<const QMessageBox*>(static_cast<QWidget*>(watched)->window());
        if (!box || !answersWithoutAlt(*box, *static_cast<const QKeyEvent*>(event)))
            return false;
        event->accept();
        return true;
    }

private:
    // The test QMessageBox::keyPressEvent makes before it clicks a button.
    static bool answersWithoutAlt(const QMessageBox& box, const QKeyEvent& key) {
        if (key.modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))
            return false;
        for (const QAbstractButton* button : box.buttons()) {
            const QKeySequence mnemonic = button->shortcut();
            if (!mnemonic.isEmpty() && mnemonic[0].key() == key.key())
                return true;
        }
        return false;
    }
};

class RealMessageService : public MessageService {
public:
    QMessageBox::StandardButton show(QWidget* parent, const MessageRequest& request) override {
        return runMessageBox(parent, request);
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

void guardMessageBoxLetters() {
    static QPointer<LetterAloneFilter> filter;
    if (filter || !qApp)
        return;
    filter = new LetterAloneFilter(qApp);
    qApp->installEventFilter(filter);
}

QMessageBox::StandardButton runMessageBox(QWidget* parent, const MessageRequest& request) {
    guardMessageBoxLetters();
    std::unique_ptr<QMessageBox> box;
    if (request.escapeIgnored)
        box = std::make_unique<ButtonsOnlyBox>(request.icon, request.title, messageBoxText(request.text),
                                               request.buttons, parent);
    else
        box = std::make_unique<QMessageBox>(request.icon, request.title, messageBoxText(request.text),
                                            request.buttons, parent);
    box->setTextFormat(Qt::PlainText);
    if (request.defaultButton != QMessageBox::NoButton)
        box->setDefaultButton(request.defaultButton);
    const int result = box->exec();
    return static_cast<QMessageBox::StandardButton>(result);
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

QMessageBox::StandardButton askKeepingTyped(QWidget* parent, const QString& title, const QString& text,
                                            QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                                            QMessageBox::StandardButton defaultButton) {
    MessageRequest request{title, text, icon, buttons, defaultButton};
    request.escapeIgnored = true;
    return MessageService::instance().show(parent, request);
}

void showError(QWidget* parent, const QString& text) {
    MessageService::instance().show(parent,
                                    {applicationTitle(), text, QMessageBox::Critical, QMessageBox::Ok});
}

void showFailure(QWidget* parent, const Failure& failure) {
    showError(parent, failure.message());
}

void showNoticeBox(const QString& title, const QString& text) {
    showMessage(nullptr, title, text, QMessageBox::Warning, QMessageBox::Ok);
}
