#include "detect/MessageBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace detect {

namespace {
// Qt's message box clicks the button whose mnemonic letter is pressed
// without Alt, as Windows does: a user still typing when a question comes
// up would answer it unseen, writing over a hardware list. Such a key does
// nothing in any message box; Alt with the letter, Tab, Space, Enter and
// Esc are untouched. The same rule as the inventory program's.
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

class RealMessageBoxes : public MessageBoxes {
public:
    QMessageBox::StandardButton show(QWidget* parent, const MessageRequest& request) override {
        guardMessageBoxLetters();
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

void guardMessageBoxLetters() {
    static QPointer<LetterAloneFilter> filter;
    if (filter || !qApp)
        return;
    filter = new LetterAloneFilter(qApp);
    qApp->installEventFilter(filter);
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
