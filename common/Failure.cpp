#include "common/Failure.h"

#include "common/FileNameCodec.h"
#include "common/MessageText.h"
#include "common/TextTable.h"

#include <cstring>

Failure::Failure(TextTable table, const char* key, QStringList args, int systemError)
    : m_table(table), m_key(key), m_args(std::move(args)), m_systemError(systemError) {}

bool Failure::is(const char* key) const {
    return std::strcmp(m_key, key) == 0;
}

QString Failure::message() const {
    QString text = tableText(m_table, m_key);
    if (text.isEmpty())
        text = QString::fromLatin1(m_key);
    QStringList shown;
    shown.reserve(m_args.size());
    for (const QString& arg : m_args)
        shown.append(FileNameCodec::shown(arg));
    if (!shown.isEmpty() && !text.contains(QLatin1String("%1")))
        return text + QLatin1Char(' ') + shown.first();
    return MessageText::fill(text, shown);
}
