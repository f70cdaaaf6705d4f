#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Looking into backup archives from outside the program, and making
// archives the program did not write.

// One entry as the archive's central directory stores it.
struct CentralEntry {
    QByteArray name; // raw bytes
    quint16 flags;   // general purpose bits: 0 encrypted, 11 UTF-8 name
    quint16 method;  // 8 deflate
    quint8 system;   // 3 Unix, 0 MS-DOS
    quint32 attributes;
};
QList<CentralEntry> centralDirectory(const QString& archive);

// Reads one entry with libzip: its bytes, or the libzip error code.
struct EntryRead {
    int error = 0;
    QByteArray content;
};
EntryRead readEntry(const QString& archive, const QByteArray& name, const char* password);

// An entry of an archive made with libzip; the name is stored as raw bytes
// without the UTF-8 flag.
struct CraftedEntry {
    QByteArray name;
    QByteArray content;
    quint32 unixMode = 0100644;
};
void craftArchive(const QString& path, const QList<CraftedEntry>& entries, const QString& password);

// Files with varied names and contents: Czech names, a subfolder, a hidden
// file, an empty file and one large enough to be read in several parts.
void fillFolder(const QString& folder);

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
