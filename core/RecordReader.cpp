#include "core/RecordReader.h"
#include "common/ErrorTexts.h"

#include "common/AppError.h"
#include "common/OwnerRecord.h"
#include "common/TextFile.h"

#include <optional>

namespace {

// The file's text, or nothing when there is no file; a file that exists but
// cannot be read is an error.
std::optional<QString> readIfPresent(const QString& path) {
    // The shared reader never waits on a named pipe in a file's place.
    const std::optional<QString> text = TextFile::readText(path);
    if (!text && TextFile::exists(path))
        throw AppError(ErrorTexts::text("ErrorFileNotRead").arg(path));
    return text;
}

} // namespace

namespace RecordReader {

std::vector<StoredValue> read(const QString& owner) {
    // The name is checked once; every file is this prefix and its suffix.
    const QString prefix = OwnerRecord::dataPath(owner, QString());
    bool processor = false;
    std::vector<StoredValue> values;
    values.reserve(OwnerFields::readOrder().size());
    for (const OwnerField* field : OwnerFields::readOrder()) {
        StoredValue stored{field, false, QString()};
        // The dual-core file counts only beside a processor file (read before it).
        const bool skipped = field->read == ReadRule::DualCore && !processor;
        const std::optional<QString> text =
            skipped ? std::nullopt : readIfPresent(prefix + QLatin1String(field->suffix));
        stored.present = text.has_value();
        if (qstrcmp(field->suffix, "_CPU.ext") == 0)
            processor = stored.present;
        if (!text) {
            if (field->read == ReadRule::DualCore)
                stored.value = QStringLiteral("0");
        } else if (field->read == ReadRule::ChoiceLine) {
            stored.value = OwnerFields::choiceFromFile(*text);
        } else if (field->read == ReadRule::BuildDate) {
            stored.value = OwnerFields::buildDateText(*text);
        } else if (field->read == ReadRule::DualCore) {
            stored.value = OwnerFields::dualCoreFromFile(*text) ? QStringLiteral("1") : QStringLiteral("0");
        } else {
            stored.value = OwnerFields::memoFromFile(*text);
        }
        values.push_back(stored);
    }
    return values;
}

QString ownerName(const QString& ownerListPath) {
    const std::optional<QString> text = readIfPresent(ownerListPath);
    if (!text)
        throw AppError(ErrorTexts::text("ErrorFileNotRead").arg(ownerListPath));
    return *text;
}

} // namespace RecordReader
