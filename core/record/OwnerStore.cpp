#include "core/record/OwnerStore.h"

#include "common/AppError.h"

#include "common/FileSystem.h"
#include "common/Folders.h"
#include "common/TextFile.h"
#include "common/WriterLock.h"
#include "core/record/OwnerRecord.h"
#include "core/store/StagedFiles.h"

#include <QDir>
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
QStringList recordFiles(const QString& owner) {
    // The name is checked once; every data file is this prefix and its suffix.
    const QString prefix = OwnerRecord::dataPath(owner, QString());
    QStringList paths;
    for (const QString& suffix : OwnerFields::dataSuffixes())
        paths.append(prefix + suffix);
    paths.append(OwnerRecord::ownerListPath(owner));
    return paths;
}

} // namespace

namespace OwnerStore {

bool isStored(const QString& owner) {
    const QString prefix = OwnerRecord::dataPath(owner, QString());
    for (const OwnerField& field : OwnerFields::fields()) {
        const QString path = field.kind == FieldKind::OwnerList ? OwnerRecord::ownerListPath(owner)
                                                                : prefix + QLatin1String(field.suffix);
        if (TextFile::exists(path))
            return true;
    }
    return false;
}

RecordWriter::Outcome save(const OwnerRecordValue& record, const QStringList& alsoRemoved) {
    const WriterLock lock;
    orThrow(lock.require());
    StagedFiles staged;
    RecordWriter::Outcome outcome = RecordWriter::stage(record, staged);
    for (const QString& suffix : alsoRemoved) {
        staged.remove(OwnerRecord::dataPath(record.owner, suffix));
        // A field file of the data folder removed so counts as removed; the
        // owner-list file proper lies in the documents folder and stays.
        const OwnerField* field = OwnerFields::bySuffix(suffix);
        if (field && field->kind != FieldKind::OwnerList)
            outcome[size_t(field->writeStep - 1)] = FieldWrite::Removed;
    }
    staged.commit();
    return outcome;
}

QStringList remove(const QString& owner) {
    const QStringList paths = recordFiles(owner);
    const WriterLock lock;
    orThrow(lock.require());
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
        staged.commit();
    }
    QStringList kept;
    for (const QString& path : paths)
        if (TextFile::exists(path))
            kept.append(path);
    return kept;
}

QStringList removeAll() {
    const QStringList folders{withoutSlash(Folders::documentsFolder()), withoutSlash(Folders::dataFolder())};
    const WriterLock lock;
    orThrow(lock.require());
    {
        // The files first, all from one list: a deletion cut short is
        // finished at the next start, so no owner stays in part.
        StagedFiles staged;
        for (const QString& folder : folders) {
            // A folder that is a link goes as a link, its target untouched.
            if (QFileInfo(folder).isSymLink())
                continue;
            const QFileInfoList files =
                QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
            for (const QFileInfo& file : files)
                if (file.isFile())
                    staged.remove(file.filePath());
        }
        staged.commit();
    }
    // Then what is left: the folders themselves, links, folders within.
    QStringList kept;
    for (const QString& folder : folders)
        if (QFileInfo::exists(folder) && !DeleteFolderTree(folder))
            kept.append(folder);
    return kept;
}

} // namespace OwnerStore
