/*
 * Compares failure kinds by the text of their keys, and renders a failure. The message is the
 * table text for its key with its values made readable, plus the cause of any system error, placed
 * in the text or appended after it.
 */
#include "common/Failure.h"

#include "common/ErrorCause.h"
#include "common/FileNameCodec.h"
#include "common/MessageText.h"
#include "common/TextTable.h"

#include <cstring>

bool FailureKind::operator==(FailureKind other) const {
    // Compares the characters, not the pointers, so two constants spelled the same are one kind.
    return std::strcmp(m_key, other.m_key) == 0;
}

Failure::Failure(TextTable table, FailureKind kind, QStringList args, int systemError)
    : m_table(table), m_kind(kind), m_args(std::move(args)), m_systemError(systemError) {}

QString Failure::message() const {
    QString text = tableText(m_table, key());
    if (text.isEmpty())
        text = QString::fromLatin1(key());
    QStringList shown;
    shown.reserve(m_args.size() + 1);
    for (const QString& arg : m_args)
        shown.append(FileNameCodec::shown(arg));
    const qsizetype values = shown.size();
    // The cause of a system error takes the place after the message's own
    // values where the text has one, else it follows as a sentence.
    bool causeTold = m_systemError == 0;
    // The slot checked is the one after the message's own values: %2 for one path. Holding values
    // below 9 keeps that slot a single digit, so with nine or more values the cause always follows
    // as a sentence.
    if (!causeTold && values < 9 && text.contains(QLatin1Char('%') + QString::number(values + 1))) {
        shown.append(ErrorCause::text(m_systemError));
        causeTold = true;
    }
    QString message = MessageText::fill(text, shown);
    if (values > 0 && !text.contains(QLatin1String("%1")))
        message += QLatin1Char(' ') + shown.first();
    if (!causeTold)
        message += QLatin1Char(' ') + ErrorCause::sentence(m_systemError);
    return message;
}
