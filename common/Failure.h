#pragma once

#include "common/TextEntry.h"

#include <QString>
#include <QStringList>

// What failed, kept so the user can be told in the language shown when the
// message is: the key of the message's text in a text table, the values of
// its %1, %2 ... (the file or folder concerned first) and the system error
// met (errno), 0 when none was.
class Failure {
public:
    Failure(TextTable table, const char* key, QStringList args = {}, int systemError = 0);

    const char* key() const { return m_key; }
    bool is(const char* key) const;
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
    const char* m_key;
    QStringList m_args;
    int m_systemError;
};
