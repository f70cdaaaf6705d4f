#pragma once

#include "common/TextEntry.h"

#include <QString>
#include <QStringList>

// The kind of a failure: the key of its text in its text table, as the
// language files hold it. Each kind is a named constant declared once,
// beside its table (ErrorTexts, FileMessages, BackupTexts ...); a failure
// is made and tested by such a constant, never by a bare string, so a
// misspelt kind does not compile.
class FailureKind {
public:
    explicit constexpr FailureKind(const char* key) : m_key(key) {}
    constexpr const char* key() const { return m_key; }
    // The same key, whichever table entry or constant it came from.
    bool operator==(FailureKind other) const;

private:
    const char* m_key;
};

// What failed, kept so the user can be told in the language shown when the
// message is: the key of the message's text in a text table, the values of
// its %1, %2 ... (the file or folder concerned first) and the system error
// met (errno), 0 when none was.
class Failure {
public:
    Failure(TextTable table, FailureKind kind, QStringList args = {}, int systemError = 0);

    FailureKind kind() const { return m_kind; }
    const char* key() const { return m_kind.key(); }
    bool is(FailureKind kind) const { return m_kind == kind; }
    const QStringList& args() const { return m_args; }
    // The file or folder concerned: the first value; "" when there is none.
    QString path() const { return m_args.value(0); }
    int systemError() const { return m_systemError; }

    // The text in the current language with its values filled in one pass
    // (a "%2" in a file name stays as it is); a name that is not UTF-8 shows
    // its bytes readably. A translation that lost its "%1" still names the
    // file, after the text. A system error adds its cause (ErrorCause): in
    // the place after the message's own values where the text has one
    // ("...: %2." after one value), else as a sentence after the text.
    QString message() const;

private:
    TextTable m_table;
    FailureKind m_kind;
    QStringList m_args;
    int m_systemError;
};
