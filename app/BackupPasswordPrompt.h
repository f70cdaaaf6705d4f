#pragma once

#include <QString>
#include <memory>
#include <optional>

class QWidget;

// Asks for the password of a backup that the configured one does not open:
// a small box with the text and a masked entry. What is typed is never
// logged or shown. Tests install a scripted implementation.
class BackupPasswordPrompt {
public:
    struct Request {
        QString title;
        QString text; // plain text
    };
    virtual ~BackupPasswordPrompt() = default;
    // The typed password, or nothing when the user cancelled.
    virtual std::optional<QString> ask(QWidget* parent, const Request& request) = 0;

    static BackupPasswordPrompt& instance();
    // Takes ownership; nullptr restores the real implementation.
    static void install(std::unique_ptr<BackupPasswordPrompt> prompt);
};
