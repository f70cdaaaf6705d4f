#pragma once

// The backup window's test helpers, beside the archives made for the tests.
#include "support/backup/BackupFixture.h"

#include "app/BackupPasswordPrompt.h"

#include <QQueue>
#include <optional>

// Answers the password question from a queue and records each question; an
// unscripted question fails the test and is cancelled. Installed while an
// instance lives.
class ScriptedPasswordPrompt : public BackupPasswordPrompt {
public:
    std::optional<QString> ask(QWidget* parent, const Request& request) override;
    QQueue<std::optional<QString>> answers;
    QList<Request> asked;
};
class PasswordPromptScript {
public:
    PasswordPromptScript();
    ~PasswordPromptScript();
    ScriptedPasswordPrompt& prompt() { return *m_prompt; }

private:
    ScriptedPasswordPrompt* m_prompt;
};

// The Czech text of a key of the backup window's table.
QString backupText(const char* key);
