#include "core/record/OwnerStore.h"

#include "common/Folders.h"
#include "common/TextFile.h"
#include "common/WriterLock.h"
#include "core/record/OwnerRecord.h"
#include "core/store/FolderRemoval.h"
#include "core/store/StagedFiles.h"

#include <QFileInfo>

namespace {

QString withoutSlash(QString folder) {
    while (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

// Something is there (a dangling link is nothing) that is no regular file:
// a deletion would pass it over and leave the owner half there.
bool inTheWay(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && !info.isFile();
}

// Every file of the record, the owner-list file last: an owner whose
// deletion was cut short without its list stays listed.
Result<QStringList> recordFiles(const QString& owner) {
    // The name is checked once; every data file is this prefix and its suffix.
    const Result<QString> prefix = OwnerRecord::dataPath(owner, QString());
    if (!prefix)
        return prefix.failure();
    QStringList paths;
    for (const QString& suffix : OwnerFields::dataSuffixes())
        paths.append(*prefix + suffix);
    paths.append(*OwnerRecord::ownerListPath(owner));
    return paths;
}

} // namespace

namespace OwnerStore {

Result<bool> isStored(const QString& owner) {
    const Result<QString> prefix = OwnerRecord::dataPath(owner, QString());
    if (!prefix)
        return prefix.failure();
    const QString ownerList = *OwnerRecord::ownerListPath(owner);
    for (const OwnerField& field : OwnerFields::fields()) {
        const QString path =
            field.kind == FieldKind::OwnerList ? ownerList : *prefix + QLatin1String(field.suffix);
        if (TextFile::exists(path))
            return true;
    }
    return false;
}

Result<RecordWriter::Outcome> save(const OwnerRecordValue& record, const QStringList& alsoRemoved) {
    const WriterLock lock;
    if (const Status held = lock.require(); !held)
        return held.failure();
    StagedFiles staging;
    const Result<RecordWriter::Outcome> staged = RecordWriter::stage(record, staging);
    if (!staged)
        return staged.failure();
    RecordWriter::Outcome outcome = *staged;
    for (const QString& suffix : alsoRemoved) {
        // The name passed the stage above.
        staging.remove(*OwnerRecord::dataPath(record.owner, suffix));
        // A field file of the data folder removed so counts as removed; the
        // owner-list file proper lies in the documents folder and stays.
        const OwnerField* field = OwnerFields::bySuffix(suffix);
        if (field && field->kind != FieldKind::OwnerList)
            outcome[field->index()] = FieldWrite::Removed;
    }
    const Status committed = staging.commit();
    if (!committed)
        return committed.failure();
    return outcome;
}

Result<QStringList> remove(const QString& owner) {
    const Result<QStringList> files = recordFiles(owner);
    if (!files)
        return files.failure();
    const QStringList& paths = *files;
    const WriterLock lock;
    if (const Status held = lock.require(); !held)
        return held.failure();
    QStringList blocked;
    for (const QString& path : paths)
        if (inTheWay(path))
            blocked.append(path);
    if (!blocked.isEmpty())
        return blocked;
    {
        StagedFiles staged;
        for (const QString& path : paths)
            if (TextFile::exists(path))
                staged.remove(path);
        const Status committed = staged.commit();
        if (!committed)
            return committed.failure();
    }
    QStringList kept;
    for (const QString& path : paths)
        if (TextFile::exists(path))
            kept.append(path);
    return kept;
}

Result<std::vector<Failure>> removeAll() {
    const WriterLock lock;
    if (const Status held = lock.require(); !held)
        return held.failure();
    // The owner-list files first, then the records; a removal cut short is
    // finished by the next start, so no owner stays in part.
    const QStringList folders{withoutSlash(Folders::documentsFolder()), withoutSlash(Folders::dataFolder())};
    QStringList present;
    for (const QString& folder : folders) {
        const QFileInfo info(folder);
        if (info.exists() || info.isSymLink())
            present.append(folder);
    }
    if (present.isEmpty())
        return std::vector<Failure>();
    return FolderRemoval::run(FolderRemoval::journalPath(Folders::dataFolder()), present);
}

} // namespace OwnerStore
