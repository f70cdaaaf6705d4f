#include "core/store/StagedFiles.h"

#include "common/AnsiCodec.h"
#include "common/FileMessages.h"
#include "common/FileNameCodec.h"
#include "common/FileSystem.h"
#include "common/Folders.h"
#include "common/TextFile.h"
#include "core/store/FolderRemoval.h"
#include "core/store/Placement.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kPattern = QStringLiteral(".tessaro-save-");
// Holds the hidden folders, one per save; the earlier version put them
// straight into the data and documents folders.
const QString kStage = QStringLiteral(".tessaro-save-stage");
// The journal of a save's Placement, in the first of its hidden folders.
const QString kJournal = QStringLiteral("/journal");
// The earlier versions' list of renames, still finished at start.
const QString kManifest = QStringLiteral("/manifest");
const QString kLock = QStringLiteral("/lock");
const QByteArray kHeader = QByteArrayLiteral("tessaro-save 1");
const QByteArray kEnd = QByteArrayLiteral("end");

std::function<void(StagedFiles::Step)> g_stepHook;
std::function<int(const QString&)> g_folderFault;

const Placement::Format& format() {
    static const Placement::Format instance{Placement::Kind::File,      QStringLiteral("changes"),
                                            QStringLiteral("path"),     QStringLiteral("staged"),
                                            QStringLiteral("stagedId"), false};
    return instance;
}

void step(StagedFiles::Step at) {
    if (g_stepHook)
        g_stepHook(at);
}

// Names that are not UTF-8 reach the file system as their own bytes.
QByteArray local(const QString& path) {
    return FileNameCodec::encode(path);
}

bool renameFile(const QString& from, const QString& to) {
    return std::rename(local(from).constData(), local(to).constData()) == 0;
}

// Written whole but not synced: commit() syncs every staged file at once.
// The failure names target, the file the staged one stands for.
Status writeUnsynced(const QString& staged, const QByteArray& bytes, const QString& target) {
    const int fd = ::open(local(staged).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return FileMessages::notWritten(target, errno);
    // The system error of a failed write tells a full disk from a refused one.
    const Status written = FileSystem::writeAll(fd, bytes.constData(), bytes.size(), target);
    const bool closed = ::close(fd) == 0;
    if (!written)
        return written;
    if (!closed)
        return FileMessages::notWritten(target, errno);
    return {};
}

bool isFolder(const QString& path) {
    struct stat st;
    return ::lstat(local(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Whether folder may hold hidden folders of the earlier version, without
// listing every owner's files: where the file system counts a folder's
// subfolders in its link count (ext4, XFS, tmpfs: two and one per
// subfolder), a folder whose only subfolder is the stage folder holds none.
bool mayHoldEarlierFolders(const QString& folder) {
    struct stat st;
    if (::stat(local(folder).constData(), &st) != 0)
        return errno != ENOENT;
    if (st.st_nlink < 2)
        return true; // not counted (btrfs)
    const nlink_t bare = isFolder(folder + QLatin1Char('/') + kStage) ? 3 : 2;
    return st.st_nlink > bare;
}

// The lock of a hidden folder, taken without waiting; -1 when another
// process holds it (or the folder went).
int tryLock(const QString& folder) {
    const int fd = ::open(local(folder + kLock).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The earlier versions' manifest: one line per change, paths
// percent-encoded so that any name fits on it; the last line says the list
// is whole.
struct Entry {
    QString path;
    QString staged; // empty: a deletion
};

QString decoded(const QByteArray& field) {
    return QFile::decodeName(QByteArray::fromPercentEncoding(field));
}

// The entries of a whole manifest; nothing when there is none. One that
// cannot be read or is damaged fails naming it as the program's record.
Result<std::optional<std::vector<Entry>>> readManifest(const QString& folder) {
    const QString path = folder + kManifest;
    if (!QFileInfo::exists(path))
        return std::optional<std::vector<Entry>>();
    // One line per file of a change, each two paths long: far below this.
    constexpr qint64 kMaxManifestSize = 64 * 1024 * 1024;
    const Result<QByteArray> bytes = TextFile::readBytes(path, kMaxManifestSize);
    if (!bytes)
        return FileMessages::saveRecordUnusable(path, bytes.failure().systemError());
    QList<QByteArray> lines = bytes->split('\n');
    // Whole: header, entries, end line, and the empty piece after its newline.
    if (lines.size() < 3 || lines.first() != kHeader || lines.last() != QByteArray() ||
        lines.at(lines.size() - 2) != kEnd)
        return FileMessages::saveRecordUnusable(path, 0);
    std::vector<Entry> entries;
    for (qsizetype i = 1; i < lines.size() - 2; ++i) {
        const QList<QByteArray> fields = lines.at(i).split(' ');
        if (fields.size() == 2 && fields.at(0) == "D")
            entries.push_back({decoded(fields.at(1)), QString()});
        else if (fields.size() == 3 && fields.at(0) == "R")
            entries.push_back({decoded(fields.at(2)), decoded(fields.at(1))});
        else
            return FileMessages::saveRecordUnusable(path, 0);
    }
    return std::optional<std::vector<Entry>>(std::move(entries));
}

// Does what the commit had left to do. The renames went in order, so the
// staged files already gone are the first ones; a deletion listed before
// the last of those was made then and is not made again (the path may
// have been written since). Every step looks at the disk, so this may be
// ended and run again. Fails naming the file that could not be put in place.
Status rollForward(const std::vector<Entry>& entries) {
    qsizetype done = -1;
    for (qsizetype i = 0; i < qsizetype(entries.size()); ++i)
        if (!entries[size_t(i)].staged.isEmpty() && !QFileInfo::exists(entries[size_t(i)].staged))
            done = i;
    QSet<QString> touched;
    for (qsizetype i = 0; i < qsizetype(entries.size()); ++i) {
        const Entry& entry = entries[size_t(i)];
        touched.insert(QFileInfo(entry.path).absolutePath());
        if (entry.staged.isEmpty()) {
            if (i > done && TextFile::exists(entry.path)) {
                step(StagedFiles::Step::Remove);
                TextFile::remove(entry.path);
            }
        } else if (QFileInfo::exists(entry.staged)) {
            step(StagedFiles::Step::Rename);
            if (!renameFile(entry.staged, entry.path))
                return FileMessages::notWritten(entry.path, errno);
        }
    }
    // The renames are made; a folder whose sync fails keeps them as the
    // file system does.
    for (const QString& folder : touched)
        static_cast<void>(FileSystem::syncFolder(folder));
    return {};
}

struct Leftover {
    QString path;
    int lock;
};

} // namespace

StagedFiles::StagedFiles() = default;

StagedFiles::~StagedFiles() {
    // Removed while still locked, so that no recovery looks at it half gone.
    for (Folder& folder : m_folders) {
        folder.stage.reset();
        if (folder.lock >= 0)
            ::close(folder.lock);
        if (folder.handle >= 0)
            ::close(folder.handle);
        // Left when another save still uses it.
        ::rmdir(local(folder.path + QLatin1Char('/') + kStage).constData());
    }
}

void StagedFiles::setStepHook(std::function<void(Step)> hook) {
    g_stepHook = std::move(hook);
    if (!g_stepHook) {
        Placement::setStepHook({});
        return;
    }
    Placement::setStepHook([](Placement::Step at) {
        switch (at) {
        case Placement::Step::PutJournal:
            step(Step::WriteJournal);
            break;
        case Placement::Step::Exchange:
        case Placement::Step::Rename:
            step(Step::Rename);
            break;
        case Placement::Step::RemoveJournal:
            step(Step::RemoveJournal);
            break;
        case Placement::Step::RemoveLeftover:
            step(Step::Remove);
            break;
        }
        return 0;
    });
}

void StagedFiles::setFolderFault(std::function<int(const QString& folder)> fault) {
    g_folderFault = std::move(fault);
}

Status StagedFiles::recoverOnce() {
    if (m_recovered)
        return {};
    m_recovered = true;
    const QStringList folders{Folders::dataFolder(), Folders::documentsFolder()};
    // A deletion of every owner that an ended copy left goes first: a later
    // start would remove this save with it.
    const Result<FolderRemoval::Recovery> removed =
        FolderRemoval::recover(FolderRemoval::journalPath(Folders::dataFolder()), folders);
    if (!removed)
        return removed.failure();
    // The folders this save writes into are made again; the first write
    // into each tells when one cannot be.
    if (removed->found)
        for (const QString& folder : folders)
            static_cast<void>(Folders::ensureFolder(folder));
    // A save ended before could not be finished: saving over it now would
    // leave the owner mixed, and its files put in place later over newer ones.
    return recoverAll(folders);
}

Result<QString> StagedFiles::stagingFolder(const QString& file) {
    const QString folder = QFileInfo(file).absolutePath();
    for (const Folder& known : m_folders)
        if (known.path == folder)
            return known.stage->path();
    // The message tells a folder that may not be written from a full disk.
    const auto failed = [&file] { return FileMessages::notWritten(file, errno); };
    if (g_folderFault)
        if (const int error = g_folderFault(folder))
            return FileMessages::notWritten(file, error);
    const QString parent = folder + QLatin1Char('/') + kStage;
    // Another copy removes the stage folder when it leaves it empty, maybe
    // between its making and ours: then it is made again, as is a hidden
    // folder another copy's recovery took before its lock.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (::mkdir(local(parent).constData(), 0700) != 0 && errno != EEXIST)
            return failed();
        struct stat st;
        if (::lstat(local(parent).constData(), &st) != 0) {
            if (errno == ENOENT)
                continue;
            return failed();
        }
        if (!S_ISDIR(st.st_mode)) {
            errno = ENOTDIR;
            return failed();
        }
        auto stage = std::make_unique<QTemporaryDir>(parent + QStringLiteral("/XXXXXX"));
        if (!stage->isValid())
            continue;
        const QString path = stage->path();
        // Taken first by a recovery of another copy, which drops it.
        const int lock = tryLock(path);
        if (lock < 0)
            continue;
        const int handle = ::open(local(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (handle < 0 || ::fstat(handle, &st) != 0) {
            if (handle >= 0)
                ::close(handle);
            ::close(lock);
            return failed();
        }
        m_folders.push_back({folder, std::move(stage), lock, handle, st.st_dev});
        return path;
    }
    return failed();
}

Status StagedFiles::write(const QString& path, const QByteArray& bytes) {
    const Status recovered = recoverOnce();
    if (!recovered)
        return recovered.failure();
    const QFileInfo target(path);
    // A folder in the way would only fail at the rename: refuse it now.
    if (target.isDir())
        return FileMessages::notWritten(path, EISDIR);
    const Result<QString> folder = stagingFolder(path);
    if (!folder)
        return folder.failure();
    // Numbered names: as short as can be, whatever the owner's name.
    const QString staged = *folder + QLatin1Char('/') + QString::number(m_changes.size());
    const Status written = writeUnsynced(staged, bytes, path);
    if (!written)
        return written.failure();
    // A file written over keeps its owner's permissions (a read-only one
    // stays so), never a group's or others': the files are private.
    if (target.isFile())
        QFile::setPermissions(staged, target.permissions() & (QFile::ReadOwner | QFile::WriteOwner |
                                                              QFile::ReadUser | QFile::WriteUser));
    m_changes.push_back({path, staged});
    return {};
}

Status StagedFiles::writeText(const QString& path, const QString& text) {
    return write(path, AnsiCodec::encode(text));
}

void StagedFiles::remove(const QString& path) {
    m_changes.push_back({path, QString()});
}

Status StagedFiles::syncStaged() {
    // A save of deletions alone needs a hidden folder too, for its journal
    // and the deleted files until they go. Where none can be made the
    // deletions go as before, unjournalled: they would fail there anyway
    // and are passed over.
    for (const Change& change : m_changes)
        if (change.staged.isEmpty() && TextFile::exists(change.path))
            static_cast<void>(stagingFolder(change.path));
    // Every staged byte on the disk before the journal counts: one sync per
    // file system instead of one per file.
    QSet<dev_t> synced;
    for (const Folder& folder : m_folders) {
        if (synced.contains(folder.device))
            continue;
        synced.insert(folder.device);
        if (::syncfs(folder.handle) != 0)
            return failure(errno);
    }
    return {};
}

Failure StagedFiles::failure(int error) const {
    // Deletions alone need room for their journal: a full disk says so
    // rather than blaming a file that is not being written.
    const bool deletionsOnly = std::all_of(m_changes.begin(), m_changes.end(),
                                           [](const Change& change) { return change.staged.isEmpty(); });
    const QString& first = m_changes.front().path;
    return deletionsOnly ? FileMessages::notDeleted(first, error) : FileMessages::notWritten(first, error);
}

Status StagedFiles::commit() {
    const Status recovered = recoverOnce();
    if (!recovered)
        return recovered.failure();
    if (m_changes.empty())
        return {};
    const Status synced = syncStaged();
    if (!synced)
        return synced.failure();
    // Every change is one item of a Placement: a file written is put in
    // place of its target, a file deleted is replaced by nothing (kept in
    // the hidden folder until the journal is gone).
    QList<Placement::Item> items;
    QStringList unjournalled;
    for (qsizetype i = 0; i < qsizetype(m_changes.size()); ++i) {
        const Change& change = m_changes[size_t(i)];
        if (!change.staged.isEmpty()) {
            items.append({change.staged, change.path, change.staged + QStringLiteral(".old")});
            continue;
        }
        if (!TextFile::exists(change.path))
            continue;
        const QString folder = QFileInfo(change.path).absolutePath();
        const auto known = std::find_if(m_folders.begin(), m_folders.end(),
                                        [&](const Folder& f) { return f.path == folder; });
        if (known == m_folders.end())
            unjournalled.append(change.path);
        else
            items.append(
                {QString(), change.path,
                 known->stage->path() + QLatin1Char('/') + QString::number(i) + QStringLiteral(".old")});
    }
    if (!items.isEmpty()) {
        const Result<Placement::Leftovers> put =
            Placement::put(m_folders.front().stage->path() + kJournal, format(), items);
        if (!put) {
            const QString failed = put.failure().path();
            const int error = put.failure().systemError();
            const auto item = std::find_if(items.begin(), items.end(),
                                           [&](const Placement::Item& it) { return it.target == failed; });
            const bool deletion = item != items.end() && item->fresh.isEmpty();
            return deletion ? FileMessages::notDeleted(failed, error)
                            : FileMessages::notWritten(failed, error);
        }
        Placement::removeLeftovers(*put);
    }
    for (const QString& path : unjournalled) {
        step(Step::Remove);
        TextFile::remove(path);
    }
    m_changes.clear();
    return {};
}

namespace {

// The hidden folders in these folders (parents: the folders, each once).
QStringList hiddenFolders(const QStringList& folders, QStringList& parents) {
    QStringList paths;
    const auto take = [&paths](const QString& parent, const QStringList& names) {
        for (const QString& name : names)
            paths.append(parent + QLatin1Char('/') + name);
    };
    // The folders in parent (never a link) whose names pass; a folder that
    // cannot be listed holds none to take.
    const auto foldersIn = [](const QString& parent, const std::function<bool(const QString&)>& wanted) {
        QStringList names;
        const Result<QStringList> all = FileSystem::entryNames(parent);
        if (all)
            for (const QString& name : *all)
                if (wanted(name) && isFolder(parent + QLatin1Char('/') + name))
                    names.append(name);
        names.sort();
        return names;
    };
    for (const QString& folder : folders) {
        const QString parent = QFileInfo(folder).absoluteFilePath();
        if (parent.isEmpty() || parents.contains(parent))
            continue;
        parents.append(parent);
        const QString stage = parent + QLatin1Char('/') + kStage;
        take(stage, foldersIn(stage, [](const QString&) { return true; }));
        // The earlier version's lie among the owners' files: listed only
        // when the folder may hold them.
        if (mayHoldEarlierFolders(parent))
            take(parent, foldersIn(parent, [](const QString& name) {
                     return name.startsWith(kPattern) && name != kStage;
                 }));
    }
    return paths;
}

} // namespace

bool StagedFiles::pending(const QStringList& folders) {
    QStringList parents;
    for (const QString& path : hiddenFolders(folders, parents)) {
        if (QFileInfo::exists(path + kJournal) || QFileInfo::exists(path + kManifest))
            return true;
    }
    return false;
}

Status StagedFiles::recoverAll(const QStringList& folders) {
    std::vector<Leftover> leftovers;
    QStringList parents;
    for (const QString& path : hiddenFolders(folders, parents)) {
        const int lock = tryLock(path);
        if (lock >= 0)
            leftovers.push_back({path, lock});
    }
    // Journals and whole manifests first: their staged files may lie in
    // another hidden folder of the same save, one without either.
    std::optional<Failure> failed;
    bool journalKept = false;
    std::vector<Leftover> dropped;
    for (const Leftover& leftover : leftovers) {
        const Result<Placement::Recovery> recovered = Placement::recover(leftover.path + kJournal, format());
        if (!recovered) {
            // Kept for the next try, with every other hidden folder: the
            // journal may name files in them.
            journalKept = true;
            ::close(leftover.lock);
            const Failure& failure = recovered.failure();
            if (!failed)
                failed = Placement::damaged(failure)
                             ? FileMessages::saveRecordUnusable(failure.path(), failure.systemError())
                             : FileMessages::notWritten(failure.path(), failure.systemError());
            continue;
        }
        if (recovered->found) {
            Placement::removeLeftovers(recovered->leftovers);
            dropped.push_back(leftover);
            continue;
        }
        const Result<std::optional<std::vector<Entry>>> manifest = readManifest(leftover.path);
        if (manifest && !*manifest) {
            dropped.push_back(leftover);
            continue;
        }
        const Status done = manifest ? rollForward(**manifest) : Status(manifest.failure());
        if (done) {
            step(Step::RemoveJournal);
            QFile::remove(leftover.path + kManifest);
            dropped.push_back(leftover);
        } else {
            // Kept for the next try.
            ::close(leftover.lock);
            if (!failed)
                failed = done.failure();
        }
    }
    // Without a journal or manifest nothing of it was in place, or what is
    // left there is no longer needed.
    for (const Leftover& leftover : dropped) {
        // What cannot be removed is dropped again by the next recovery.
        if (!journalKept)
            static_cast<void>(FileSystem::removeTree(leftover.path));
        ::close(leftover.lock);
    }
    // Kept while a save still uses it, or a manifest waits in it.
    for (const QString& parent : parents)
        ::rmdir(local(parent + QLatin1Char('/') + kStage).constData());
    if (failed)
        return *failed;
    return {};
}
