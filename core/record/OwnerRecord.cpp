#include "core/record/OwnerRecord.h"
#include "common/ErrorTexts.h"

#include "common/Folders.h"

namespace OwnerRecord {

QString longestSuffix() {
    // "_ZakladniDeskaDetaily.ini" and the per-slot files; the longest of
    // them is the warranty settings file of the motherboard slot.
    return QStringLiteral("_SettingsZakladniDeska.ini");
}

NameProblem checkName(const QString& owner) {
    if (owner.isEmpty())
        return NameProblem::Empty;
    for (const QChar c : owner) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\'))
            return NameProblem::Separator;
        if (c == QLatin1Char(':'))
            return NameProblem::Colon;
        if (c.category() == QChar::Other_Control || c.unicode() == 0x2028 || c.unicode() == 0x2029)
            return NameProblem::Control;
    }
    // Separators are refused above, so only a name of dots alone could
    // still read as a folder step.
    if (owner == QLatin1String(".") || owner == QLatin1String(".."))
        return NameProblem::ParentStep;
    if ((owner + longestSuffix()).toUtf8().size() > 255)
        return NameProblem::TooLong;
    return NameProblem::None;
}

Result<QString> path(const QString& folder, const QString& owner, const QString& suffix) {
    if (!isSafeName(owner))
        return ErrorTexts::failure(ErrorTexts::OwnerNameNotUsable, {owner});
    return folder + owner + suffix;
}

Result<QString> dataPath(const QString& owner, const QString& suffix) {
    return path(Folders::dataFolder(), owner, suffix);
}

Result<QString> ownerListPath(const QString& owner) {
    return path(Folders::documentsFolder(), owner, QString::fromLatin1(ownerListSuffix()));
}

QString storedPath(const QString& owner, const QString& suffix) {
    const Result<QString> stored = dataPath(owner, suffix);
    return stored ? *stored : QString();
}

} // namespace OwnerRecord
