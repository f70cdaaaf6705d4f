/*
 * Looks up the translatable texts of a TextEntry table in a language file, falling back to each
 * entry's built-in Czech text. tableTexts takes a snapshot of a whole table as a hash, so keptText
 * can later answer from it without the file.
 */
#include "common/TextTable.h"

QString entryText(const TextEntry& entry, const LanguageFile& file) {
    return file.text(QString::fromUtf8(entry.section), QString::fromUtf8(entry.key),
                     QString::fromUtf8(entry.czech));
}

QString tableText(TextTable table, const char* key) {
    for (const TextEntry& entry : table) {
        // A plain linear search in which the first entry with the key wins, whereas in tableTexts
        // the last one does.
        if (qstrcmp(entry.key, key) == 0)
            return entryText(entry);
    }
    return QString();
}

QString keptText(const QHash<QString, QString>& texts, TextTable table, const char* key) {
    // A kept text wins even when it is empty; the table's default is used only when the key was
    // never kept.
    if (const auto found = texts.constFind(QString::fromLatin1(key)); found != texts.constEnd())
        return *found;
    for (const TextEntry& entry : table) {
        if (qstrcmp(entry.key, key) == 0)
            return QString::fromUtf8(entry.czech);
    }
    return QString();
}

QHash<QString, QString> tableTexts(TextTable table, const LanguageFile& file) {
    QHash<QString, QString> texts;
    for (const TextEntry& entry : table)
        texts.insert(QString::fromUtf8(entry.key), entryText(entry, file));
    return texts;
}
