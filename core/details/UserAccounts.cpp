#include "core/details/UserAccounts.h"

#include "common/AppError.h"
#include "common/FileMessages.h"
#include "common/TextFile.h"
#include "core/details/DetailFile.h"
#include "core/record/OwnerRecord.h"
#include "core/store/StagedFiles.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

namespace UserAccounts {

QString listSuffix() {
    return QStringLiteral("_Profily.ext");
}

QString adminSuffix() {
    return QStringLiteral("_HlavniAdmin.ext");
}

QString accountLine(const LineTexts& texts, const QString& userName, const QString& password,
                    const QString& administratorFlag) {
    const QString shownPassword = password.isEmpty() ? texts.passwordNone : password;
    return texts.userNameLabel + QLatin1Char(' ') + userName + QLatin1String(", ") + texts.passwordLabel +
           QLatin1Char(' ') + shownPassword + QLatin1String(", ") + texts.administratorLabel +
           QLatin1Char(' ') + administratorFlag;
}

namespace {

QCollator listCollator() {
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

} // namespace

bool sortsBefore(const QString& a, const QString& b) {
    return listCollator().compare(a, b) < 0;
}

qsizetype sortedPosition(const QStringList& sortedLines, const QString& line) {
    const QCollator collator = listCollator();
    const auto place =
        std::upper_bound(sortedLines.cbegin(), sortedLines.cend(), line,
                         [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    return place - sortedLines.cbegin();
}

QStringList sortedLines(const QStringList& lines) {
    QStringList sorted;
    for (const QString& line : lines)
        sorted.insert(sortedPosition(sorted, line), line);
    return sorted;
}

QString listFileText(const QStringList& lines) {
    return TextFile::linesWithCrLf(lines);
}

QStringList listFromFile(const QString& fileText) {
    return TextFile::splitLines(fileText);
}

QString passwordFromFile(const QString& fileText) {
    return TextFile::splitLines(fileText).join(QLatin1Char('\n'));
}

Stored read(const QString& owner) {
    const QString listPath = orThrow(OwnerRecord::dataPath(owner, listSuffix()));
    const QString adminPath = orThrow(OwnerRecord::dataPath(owner, adminSuffix()));
    Stored stored;
    const DetailFile::Stored list = DetailFile::read(listPath);
    if (list.present) {
        stored.lines = sortedLines(listFromFile(list.text));
        stored.listPresent = true;
    } else if (list.unreadable) {
        stored.unreadable.append(listPath);
    }
    const DetailFile::Stored admin = DetailFile::read(adminPath);
    if (admin.present)
        stored.password = passwordFromFile(admin.text);
    else if (admin.unreadable)
        stored.unreadable.append(adminPath);
    return stored;
}

namespace {

// One file written with the given text, or deleted for none.
void store(const QString& path, const std::optional<QString>& text) {
    DetailFile::commit([&](StagedFiles& staged) {
        DetailFile::requireReplaceable(path);
        if (text)
            orThrow(staged.writeText(path, *text));
        else if (TextFile::exists(path))
            staged.remove(path);
    });
    // A file that stays is not shown as deleted.
    if (!text && TextFile::exists(path))
        throw AppError(FileMessages::notDeleted(path));
}

} // namespace

void writeList(const QString& owner, const QStringList& lines) {
    store(orThrow(OwnerRecord::dataPath(owner, listSuffix())),
          lines.isEmpty() ? std::nullopt : std::optional<QString>(listFileText(lines)));
}

void writePassword(const QString& owner, const std::optional<QString>& password) {
    store(orThrow(OwnerRecord::dataPath(owner, adminSuffix())), password);
}

} // namespace UserAccounts
