/*
 * Asks the user for a backup password through a process-wide prompt object. The default is
 * RealPrompt, which builds a modal dialog with a message, a password field and OK/Cancel buttons.
 * install() replaces the current prompt, for instance with one that answers without a window, and
 * a null pointer restores the dialog. instance() always returns whichever prompt was installed
 * last.
 */
#include "app/BackupPasswordPrompt.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

class RealPrompt : public BackupPasswordPrompt {
public:
    std::optional<QString> ask(QWidget* parent, const Request& request) override {
        // CustomizeWindowHint with only WindowTitleHint turns off the default window buttons,
        // leaving a plain title bar.
        QDialog box(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        box.setObjectName(QStringLiteral("BackupPasswordPrompt"));
        box.setWindowTitle(request.title);
        auto* text = new QLabel(&box);
        // Plain text keeps the request text from being read as rich text.
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        text->setText(request.text);
        auto* entry = new QLineEdit(&box);
        entry->setObjectName(QStringLiteral("EditPassword"));
        entry->setEchoMode(QLineEdit::Password);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &box);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
        auto* layout = new QVBoxLayout(&box);
        layout->addWidget(text);
        layout->addWidget(entry);
        layout->addWidget(buttons);
        box.setMinimumWidth(360);
        entry->setFocus();
        // Cancel or closing the dialog gives nullopt, which callers can tell apart from an empty
        // password.
        if (box.exec() != QDialog::Accepted)
            return std::nullopt;
        return entry->text();
    }
};

std::unique_ptr<BackupPasswordPrompt>& current() {
    // A function-local static, created with the real dialog on first use.
    static std::unique_ptr<BackupPasswordPrompt> prompt = std::make_unique<RealPrompt>();
    return prompt;
}

} // namespace

BackupPasswordPrompt& BackupPasswordPrompt::instance() {
    return *current();
}

void BackupPasswordPrompt::install(std::unique_ptr<BackupPasswordPrompt> prompt) {
    current() = prompt ? std::move(prompt) : std::make_unique<RealPrompt>();
}
