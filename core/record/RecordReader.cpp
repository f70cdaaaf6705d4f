/*
 * Turns an owner's field files into an OwnerRecordValue in two steps: fieldFromFile applies one
 * row's reading rule to that row's optional file text, and joinFields then sets the flags that
 * depend on two files and puts the owner name into the first row. read walks the table's reading
 * order, taking bytes from reads already made where it can, and stops at the first file that
 * exists but cannot be read. readReadable first turns such reads into missing files. withoutFiles
 * and afterWrite reuse the same two steps without reading anything, so each gives exactly the
 * value a read would give. joinFields must run last, after every row is filled.
 */
#include "core/record/RecordReader.h"
#include "common/ErrorTexts.h"

#include "common/AnsiCodec.h"
#include "common/BoundedFile.h"
#include "core/record/ChoiceLists.h"
#include "core/record/OwnerRecord.h"

#include <QHash>
#include <optional>

namespace {

// The file's text, or nothing when there is no file; a file that exists but
// cannot be read, or is larger than a field file can be, fails.
Result<std::optional<QString>> textIfPresent(const FileDigest::FileRead& file) {
    // An oversized file fails just like an unreadable one. The size is tested only when bytes are
    // present, so a missing file is no failure here.
    if (file.unreadFile || (file.bytes && file.bytes->size() > BoundedFile::kMaxFieldFileSize))
        return ErrorTexts::failure(ErrorTexts::FileNotRead, {file.path});
    // No bytes and no read error means the file is absent. That gives an empty optional, which
    // differs from an empty file: an empty file decodes to "".
    if (!file.bytes)
        return std::optional<QString>();
    return std::optional<QString>(AnsiCodec::decode(*file.bytes));
}

Result<std::optional<QString>> readIfPresent(const QString& path) {
    // The shared reader never waits on a named pipe in a file's place.
    return textIfPresent(FileDigest::read(path));
}

// One field by its reading rule from its file's text (nothing: no file);
// the rules that join fields are joinFields'.
FieldValue fieldFromFile(const OwnerField& field, const std::optional<QString>& text) {
    // stored follows only whether a file exists. The placeholder state is decided before the early
    // return below, so a missing choice file still gets it.
    FieldValue value;
    value.stored = text.has_value();
    if (field.read == ReadRule::ChoiceLine)
        value.placeholderShown = ChoiceLists::listFor(field.controlName())->placeholderForRead(value.stored);
    // Without a file every other member keeps its default: text "", partner false, an invalid
    // date.
    if (!text)
        return value;
    switch (field.read) {
    // The owner-list row's text comes from record.owner in joinFields, not from its file.
    case ReadRule::OwnerName:
        break;
    case ReadRule::ChoiceLine:
        value.text = OwnerFields::choiceFromFile(*text);
        break;
    case ReadRule::BuildDate:
        // The text is kept even when no date parses from it; date and partner are set only for a
        // parsing date.
        value.text = OwnerFields::buildDateText(*text);
        if (const std::optional<QDate> date = OwnerFields::buildDateFromFile(*text)) {
            value.date = *date;
            value.partner = true;
        }
        break;
    case ReadRule::DualCore:
        value.partner = OwnerFields::dualCoreFromFile(*text);
        break;
    case ReadRule::SoftwareFlag:
        // A software file's existence alone checks its box, whatever its text.
        value.partner = true;
        value.text = OwnerFields::memoFromFile(*text);
        break;
    case ReadRule::MemoText:
    case ReadRule::DomainOrGroup:
    case ReadRule::Address:
        value.text = OwnerFields::memoFromFile(*text);
        break;
    }
    return value;
}

// The rules that join two files, the dependent choices' names and the owner.
void joinFields(OwnerRecordValue& record) {
    // The dual-core file counts only beside a processor file.
    if (!record.field(QStringLiteral("CBCPU")).stored) {
        // Without a processor file the dual-core row is reset to its no-file value, whatever was
        // read for it.
        FieldValue& dualCore = record.field(QStringLiteral("CBDualCore"));
        dualCore = fieldFromFile(*OwnerFields::byControl(QStringLiteral("CBDualCore")), std::nullopt);
    }
    FieldValue& domain = record.field(QStringLiteral("MemoDomena"));
    FieldValue& group = record.field(QStringLiteral("MemoSkupina"));
    // Example: only the domain file gives domain true and group false; both files or neither give
    // group true and domain false.
    domain.partner = domain.stored && !group.stored;
    group.partner = !domain.partner;
    FieldValue& address = record.field(QStringLiteral("MemoIPAdresa"));
    FieldValue& mask = record.field(QStringLiteral("MemoMaska"));
    // Both rows share one flag: it is true only when neither the address file nor the mask file
    // exists.
    address.partner = mask.partner = !address.stored && !mask.stored;
    for (const OwnerField& field : OwnerFields::fields())
        if (field.kind == FieldKind::DependentChoice)
            record[field].partner = !record.field(QLatin1String(field.partner)).text.isEmpty();
    // The table's first row always shows the owner name, whatever its file held.
    record[OwnerFields::fields().front()].text = record.owner;
}

} // namespace

namespace RecordReader {

Result<OwnerRecordValue> read(const QString& owner) {
    return read(owner, {});
}

Result<OwnerRecordValue> read(const QString& owner, const QList<FileDigest::FileRead>& files) {
    // The pointers point into files, which the caller keeps alive for the whole call. A path
    // missing from the list is read now.
    QHash<QString, const FileDigest::FileRead*> readAlready;
    for (const FileDigest::FileRead& file : files)
        readAlready.insert(file.path, &file);
    auto readOnce = [&readAlready](const QString& path) {
        const FileDigest::FileRead* file = readAlready.value(path);
        return file ? textIfPresent(*file) : readIfPresent(path);
    };
    // The name is checked once; every file is this prefix and its suffix.
    const Result<QString> prefix = OwnerRecord::dataPath(owner, QString());
    if (!prefix)
        return prefix.failure();
    OwnerRecordValue record;
    record.owner = owner;
    bool processor = false;
    for (const OwnerField* field : OwnerFields::readOrder()) {
        // The dual-core file counts only beside a processor file (read before it).
        if (field->read == ReadRule::DualCore && !processor) {
            record[*field] = fieldFromFile(*field, std::nullopt);
            continue;
        }
        const Result<std::optional<QString>> text = readOnce(*prefix + QLatin1String(field->suffix));
        if (!text)
            return text.failure();
        record[*field] = fieldFromFile(*field, *text);
        // The processor row is found by its suffix text, not by a reading rule.
        if (qstrcmp(field->suffix, "_CPU.ext") == 0)
            processor = record[*field].stored;
    }
    joinFields(record);
    return record;
}

Result<OwnerRecordValue> readReadable(const QString& owner, QList<FileDigest::FileRead> files) {
    // files is taken by value, so the caller's list is untouched. Each failing entry keeps its
    // path but loses its bytes, which textIfPresent then treats as no file.
    for (FileDigest::FileRead& file : files)
        if (file.unreadFile || (file.bytes && file.bytes->size() > BoundedFile::kMaxFieldFileSize))
            file = FileDigest::FileRead{file.path, std::nullopt};
    return read(owner, files);
}

// Example: with no files both address flags come out true, and the workgroup rather than the
// domain is the checked network kind.
OwnerRecordValue withoutFiles(const QString& owner) {
    OwnerRecordValue record;
    record.owner = owner;
    for (const OwnerField* field : OwnerFields::readOrder())
        record[*field] = fieldFromFile(*field, std::nullopt);
    joinFields(record);
    return record;
}

OwnerRecordValue afterWrite(const OwnerRecordValue& before, const OwnerRecordValue& written,
                            const RecordWriter::Outcome& outcome) {
    // Kept rows stay as they were read before. Each written row is rebuilt from the text that
    // fileText puts into its file, so it matches a later read, for example a choice reduced to its
    // first line.
    OwnerRecordValue record = before;
    record.owner = written.owner;
    for (const OwnerField* field : OwnerFields::readOrder()) {
        const FieldWrite done = outcome[field->index()];
        if (done == FieldWrite::Written)
            record[*field] = fieldFromFile(*field, RecordWriter::fileText(*field, written[*field]));
        else if (done == FieldWrite::Removed)
            record[*field] = fieldFromFile(*field, std::nullopt);
    }
    // Rerun because the partner flags depend on neighbouring rows that the outcome may have
    // changed.
    joinFields(record);
    return record;
}

Result<QString> ownerName(const QString& ownerListPath) {
    const Result<std::optional<QString>> text = readIfPresent(ownerListPath);
    if (!text)
        return text.failure();
    // Unlike read, a missing owner-list file is a failure here, because there is no name to
    // return.
    if (!*text)
        return ErrorTexts::failure(ErrorTexts::FileNotRead, {ownerListPath});
    return **text;
}

} // namespace RecordReader
