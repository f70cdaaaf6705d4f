/*
 * Collects the phrases by which messages name an error cause and counts them in a message.
 * guessWords gives a regular expression of the words for a full disk, a missing permission and a
 * read-only disk in the current language.
 */
#include "support/core/ToldCauses.h"

#include "common/ErrorCause.h"
#include "common/FileMessages.h"
#include "common/Language.h"
#include "common/TextTable.h"

#include <cerrno>

namespace ToldCauses {

QStringList phrases() {
    // One system error for each cause ErrorCause has words of its own for.
    const int errors[] = {ENOSPC,    EDQUOT, EACCES, EROFS,        EISDIR, ENOTDIR, ENOENT, EEXIST,
                          ENOTEMPTY, ELOOP,  ENXIO,  ENAMETOOLONG, EFBIG,  EBUSY,   EIO};
    QStringList texts;
    for (const int error : errors)
        texts.append(ErrorCause::text(error));
    // The write's own text for a failure without a system cause, looked up by its key in the
    // FileMessages table.
    texts.append(tableText(FileMessages::texts(), "FileNotWrittenNoCause"));
    return texts;
}

int count(const QString& message) {
    int told = 0;
    // Each phrase is counted on its own; a message that names one cause once gives 1.
    for (const QString& phrase : phrases())
        told += int(message.count(phrase));
    return told;
}

QRegularExpression guessWords() {
    const char* words = "";
    switch (currentLanguage()) {
    case Language::Czech:
        words = "plný|oprávnění|jen pro čtení";
        break;
    case Language::Dutch:
        words = "vol|toestemming|alleen-lezen";
        break;
    case Language::English:
        words = "full|permission|read-only";
        break;
    case Language::French:
        words = "plein|autorisation|lecture seule";
        break;
    }
    // \b on both sides matches whole words only; the Unicode option lets \b treat letters like č
    // as word characters.
    return QRegularExpression(QStringLiteral("\\b(%1)\\b").arg(QString::fromUtf8(words)),
                              QRegularExpression::CaseInsensitiveOption |
                                  QRegularExpression::UseUnicodePropertiesOption);
}

} // namespace ToldCauses
