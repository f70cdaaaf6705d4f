/*
 * Scripts the backup window's password question for tests: PasswordPromptScript installs a
 * ScriptedPasswordPrompt for its lifetime, which records each request and dequeues its answer; an
 * empty queue, or answers left at the end, fail the test.
 */
#include "BackupFiles.h"

#include "app/TFormExportImport.h"

#include <gtest/gtest.h>

std::optional<QString> ScriptedPasswordPrompt::ask(QWidget*, const Request& request) {
    asked.append(request);
    if (answers.isEmpty()) {
        ADD_FAILURE() << "unscripted password question: " << request.text.toStdString();
        return std::nullopt;
    }
    return answers.dequeue();
}

PasswordPromptScript::PasswordPromptScript() {
    auto prompt = std::make_unique<ScriptedPasswordPrompt>();
    m_prompt = prompt.get();
    BackupPasswordPrompt::install(std::move(prompt));
}

PasswordPromptScript::~PasswordPromptScript() {
    EXPECT_TRUE(m_prompt->answers.isEmpty()) << "password answers left unused";
    BackupPasswordPrompt::install(nullptr);
}

// A key absent from the window's table fails the test and gives an empty string.
QString backupText(const char* key) {
    for (const TextEntry& entry : TFormExportImport::texts()) {
        if (qstrcmp(entry.key, key) == 0)
            return QString::fromUtf8(entry.czech);
    }
    ADD_FAILURE() << "no text " << key;
    return {};
}
