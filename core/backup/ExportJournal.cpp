#include "core/backup/ExportJournal.h"

#include "common/FileSystem.h"
#include "common/WriterLock.h"
#include "core/backup/BackupArchive.h"
#include "core/backup/BackupRestore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ExportJournal {

namespace {

std::function<int(Step)>& stepHook() {
    static std::function<int(Step)> hook;
    return hook;
}

// False (errno set) when the test seam fails the step.
bool allowed(Step step) {
    if (const auto& hook = stepHook()) {
        if (const int error = hook(step)) {
            errno = error;
            return false;
        }
    }
    return true;
}

QByteArray local(const QString& path) {
    return QFile::encodeName(path);
}

bool present(const QString& path) {
    struct stat st;
    return ::lstat(local(path).constData(), &st) == 0;
}

// The inode of what stands at path, if it is not a folder; 0 otherwise.
quint64 fileId(const QString& path) {
    struct stat st;
    if (::lstat(local(path).constData(), &st) != 0 || S_ISDIR(st.st_mode))
        return 0;
    return quint64(st.st_ino);
}

struct Entry {
    Half half;
    QString old;         // where the former archive goes without an atomic exchange
    quint64 former = 0;  // 0: there was no archive at the target
    quint64 written = 0; // the new archive
};

struct Journal {
    QString path;
    bool forward = true;
    QList<Entry> entries;
};

QString temporaryPath(const QString& journal) {
    return journal + QStringLiteral(".new");
}

QByteArray encode(const Journal& journal) {
    QJsonArray halves;
    for (const Entry& entry : journal.entries) {
        halves.append(QJsonObject{{QStringLiteral("target"), entry.half.target},
                                  {QStringLiteral("temporary"), entry.half.temporary},
                                  {QStringLiteral("old"), entry.old},
                                  {QStringLiteral("former"), QString::number(entry.former)},
                                  {QStringLiteral("written"), QString::number(entry.written)}});
    }
    const QJsonObject root{
        {QStringLiteral("direction"), journal.forward ? QStringLiteral("forward") : QStringLiteral("back")},
        {QStringLiteral("halves"), halves}};
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

bool decode(const QByteArray& bytes, Journal& journal) {
    const QJsonObject root = QJsonDocument::fromJson(bytes).object();
    const QString direction = root.value(QStringLiteral("direction")).toString();
    if (direction != QStringLiteral("forward") && direction != QStringLiteral("back"))
        return false;
    journal.forward = direction == QStringLiteral("forward");
    for (const QJsonValue& value : root.value(QStringLiteral("halves")).toArray()) {
        const QJsonObject object = value.toObject();
        Entry entry;
        entry.half.target = object.value(QStringLiteral("target")).toString();
        entry.half.temporary = object.value(QStringLiteral("temporary")).toString();
        entry.old = object.value(QStringLiteral("old")).toString();
        bool formerOk = false;
        bool writtenOk = false;
        entry.former = object.value(QStringLiteral("former")).toString().toULongLong(&formerOk);
        entry.written = object.value(QStringLiteral("written")).toString().toULongLong(&writtenOk);
        if (!formerOk || !writtenOk || entry.written == 0 || entry.former == entry.written ||
            entry.half.target.isEmpty() || entry.half.temporary.isEmpty() || entry.old.isEmpty())
            return false;
        journal.entries.append(entry);
    }
    return !journal.entries.isEmpty();
}

// Writes the whole journal under a temporary name and renames it into
// place, so the journal there is always complete; synced with its folder.
bool put(const Journal& journal) {
    const QString temporary = temporaryPath(journal.path);
    if (!FileSystem::writeWholeFile(temporary, encode(journal)) || !allowed(Step::PutJournal) ||
        ::rename(local(temporary).constData(), local(journal.path).constData()) != 0) {
        const int error = errno;
        ::unlink(local(temporary).constData());
        errno = error;
        return false;
    }
    return FileSystem::syncFolder(QFileInfo(journal.path).path());
}

// Where an archive stands: the target, temporary or old name; "" when
// nowhere (or id 0).
QString whereIs(const Entry& entry, quint64 id) {
    if (id == 0)
        return {};
    for (const QString& path : {entry.half.target, entry.half.temporary, entry.old}) {
        if (fileId(path) == id)
            return path;
    }
    return {};
}

bool move(const QString& from, const QString& to) {
    if (!allowed(Step::Rename))
        return false;
    // Never onto something: rename() would replace it.
    if (present(to)) {
        errno = EEXIST;
        return false;
    }
    return ::rename(local(from).constData(), local(to).constData()) == 0;
}

// Clears a spare name of anything that is neither archive of the half.
bool clearSpare(const Entry& entry, const QString& path) {
    if (!present(path))
        return true;
    const quint64 id = fileId(path);
    if (id == 0 || id == entry.former || id == entry.written) {
        errno = EEXIST;
        return false;
    }
    return ::unlink(local(path).constData()) == 0;
}

// Puts the archive want at the target (nothing when want is 0), the
// archive other (if it stands there) going to a spare name. Each step
// leaves a state that the inodes tell, so this can run again after an
// interruption.
bool bring(const Entry& entry, quint64 want, quint64 other) {
    const QString& target = entry.half.target;
    if (want == 0) {
        if (!present(target))
            return true;
        if (fileId(target) != other) {
            errno = EEXIST;
            return false;
        }
        return clearSpare(entry, entry.half.temporary) && move(target, entry.half.temporary);
    }
    const QString from = whereIs(entry, want);
    if (from == target)
        return true;
    if (from.isEmpty()) {
        errno = ENOENT;
        return false;
    }
    if (present(target)) {
        // Something else put there meanwhile is not ours to move.
        if (other == 0 || fileId(target) != other) {
            errno = EEXIST;
            return false;
        }
        // One atomic exchange where the file system has it: the target is
        // never missing, not even for a moment.
        if (allowed(Step::Exchange) && ::renameat2(AT_FDCWD, local(from).constData(), AT_FDCWD,
                                                   local(target).constData(), RENAME_EXCHANGE) == 0)
            return true;
        if (errno != EINVAL && errno != ENOSYS)
            return false;
        const QString aside = from == entry.half.temporary ? entry.old : entry.half.temporary;
        if (!clearSpare(entry, aside) || !move(target, aside))
            return false;
    }
    return move(from, target);
}

// Brings every half to one side, forward if it can, else back.
Outcome settle(Journal& journal, QString* failed) {
    if (journal.forward) {
        bool ok = true;
        for (const Entry& entry : std::as_const(journal.entries)) {
            if (whereIs(entry, entry.written).isEmpty()) {
                ok = false;
                *failed = entry.half.target;
                errno = ENOENT;
            }
        }
        for (const Entry& entry : std::as_const(journal.entries)) {
            if (ok && !bring(entry, entry.written, entry.former)) {
                ok = false;
                *failed = entry.half.target;
            }
        }
        if (ok)
            return Outcome::Put;
        // The journal turns back before anything moves back: an interrupted
        // roll-back is then finished as one.
        const int error = errno;
        journal.forward = false;
        if (!put(journal))
            return Outcome::Stuck;
        errno = error;
    }
    for (qsizetype i = journal.entries.size(); i-- > 0;) {
        const Entry& entry = journal.entries.at(i);
        if (entry.former != 0 && whereIs(entry, entry.former).isEmpty()) {
            *failed = entry.half.target;
            errno = ENOENT;
            return Outcome::Stuck;
        }
        if (!bring(entry, entry.former, entry.written)) {
            *failed = entry.half.target;
            return Outcome::Stuck;
        }
    }
    return Outcome::RolledBack;
}

// Settles, syncs the renames, then removes the journal; only then are the
// unneeded archives named for deletion.
Outcome finish(Journal& journal, QString* failed, QStringList* leftovers) {
    const Outcome outcome = settle(journal, failed);
    if (outcome == Outcome::Stuck)
        return outcome;
    const int error = errno;
    QSet<QString> parents;
    for (const Entry& entry : std::as_const(journal.entries))
        parents.insert(QFileInfo(entry.half.target).path());
    bool synced = true;
    for (const QString& parent : std::as_const(parents))
        synced = FileSystem::syncFolder(parent) && synced;
    // A journal that stays is finished later; what it names is kept until then.
    if (!synced || !allowed(Step::RemoveJournal) || ::unlink(local(journal.path).constData()) != 0) {
        errno = error;
        return Outcome::Stuck;
    }
    FileSystem::syncFolder(QFileInfo(journal.path).path());
    for (const Entry& entry : std::as_const(journal.entries)) {
        const QString unneeded = whereIs(entry, outcome == Outcome::Put ? entry.former : entry.written);
        if (!unneeded.isEmpty() && unneeded != entry.half.target)
            leftovers->append(unneeded);
    }
    errno = error;
    return outcome;
}

void removeLeftovers(const QStringList& leftovers) {
    for (const QString& path : leftovers) {
        if (allowed(Step::RemoveLeftover))
            BackupRestore::removeTree(path);
    }
}

QString partialsPrefix(const QString& dataFolder) {
    return QStringLiteral(".") + QFileInfo(QDir::cleanPath(dataFolder)).fileName() +
           QStringLiteral(".export-partials-");
}

// The temporary archives a record names, both the written one and where a
// former archive steps aside to.
QStringList recordedFiles(const QByteArray& bytes) {
    QStringList files;
    for (const QJsonValue& value :
         QJsonDocument::fromJson(bytes).object().value(QStringLiteral("partials")).toArray()) {
        const QString path = value.toString();
        if (!path.isEmpty() && !QDir::isRelativePath(path))
            files << path << path + QStringLiteral(".old");
    }
    return files;
}

// Removes the temporary archives of exports that ended before their puts.
// A record whose lock is held belongs to an export still running (in
// another copy, which writes its archives outside the writer lock): its
// files are kept, even when an ended export's record names them too.
void removePartials(const QString& dataFolder) {
    const QString folder = QFileInfo(QDir::cleanPath(dataFolder)).path();
    const QStringList names = QDir(folder).entryList({partialsPrefix(dataFolder) + QLatin1Char('*')},
                                                     QDir::Files | QDir::Hidden | QDir::System);
    struct Record {
        QString path;
        int fd;
        QStringList files;
    };
    QList<Record> ended;
    QSet<QString> running;
    for (const QString& name : names) {
        const QString path = folder + QLatin1Char('/') + name;
        const int fd = ::open(local(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        struct stat st;
        struct stat atName;
        if (fd < 0)
            continue;
        QFile file;
        QByteArray bytes;
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && file.open(fd, QIODevice::ReadOnly))
            bytes = file.read(1 << 16);
        file.close();
        const QStringList files = recordedFiles(bytes);
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            for (const QString& path : files)
                running.insert(path);
            ::close(fd);
            continue;
        }
        // Removed by its export just before the lock came: nothing of it is left.
        if (::lstat(local(path).constData(), &atName) != 0 || atName.st_ino != st.st_ino) {
            ::close(fd);
            continue;
        }
        ended.append({path, fd, files});
    }
    for (const Record& record : std::as_const(ended)) {
        bool removed = true;
        for (const QString& path : record.files) {
            struct stat st;
            if (running.contains(path) || ::lstat(local(path).constData(), &st) != 0)
                continue;
            // Only the archive the program wrote there: a link or a folder
            // at that name since is not its own and stays.
            if (S_ISREG(st.st_mode) &&
                (!allowed(Step::RemoveLeftover) || ::unlink(local(path).constData()) != 0))
                removed = false;
        }
        if (removed) {
            for (const QString& path : record.files)
                FileSystem::syncFolder(QFileInfo(path).path());
            ::unlink(local(record.path).constData());
        }
        ::close(record.fd);
    }
}

BackupError interrupted(const QString& target, const QString& journal) {
    return BackupError("ErrorExportInterrupted",
                       {QDir::toNativeSeparators(target), QDir::toNativeSeparators(journal)});
}

} // namespace

QString journalPath(const QString& dataFolder) {
    const QFileInfo info(QDir::cleanPath(dataFolder));
    return info.path() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".export-journal");
}

Outcome putAll(const QString& dataFolder, const QList<Half>& halves, QString* failed) {
    Journal journal;
    journal.path = journalPath(dataFolder);
    for (const Half& half : halves) {
        const Entry entry{half, half.temporary + QStringLiteral(".old"), fileId(half.target),
                          fileId(half.temporary)};
        if (entry.written == 0 || (present(half.target) && entry.former == 0)) {
            *failed = half.target;
            errno = entry.written == 0 ? ENOENT : EISDIR;
            journal.entries.clear();
            break;
        }
        journal.entries.append(entry);
    }
    if (journal.entries.isEmpty() || !put(journal)) {
        // Nothing has moved: the written archives are not needed.
        if (failed->isEmpty())
            *failed = halves.first().target;
        QStringList written;
        for (const Half& half : halves)
            written.append(half.temporary);
        removeLeftovers(written);
        return Outcome::RolledBack;
    }
    QStringList leftovers;
    const Outcome outcome = finish(journal, failed, &leftovers);
    removeLeftovers(leftovers);
    return outcome;
}

void recover(const QString& dataFolder) {
    // Another running copy may be between its puts: it finishes them itself.
    WriterLock lock;
    if (!lock.held())
        return;
    const QString path = journalPath(dataFolder);
    // A journal not yet put in place: nothing had moved.
    ::unlink(local(temporaryPath(path)).constData());
    struct stat st;
    if (::lstat(local(path).constData(), &st) != 0) {
        removePartials(dataFolder);
        return;
    }
    Journal journal;
    journal.path = path;
    QFile file(path);
    if (!S_ISREG(st.st_mode) || !file.open(QIODevice::ReadOnly) || !decode(file.read(1 << 20), journal))
        throw interrupted(path, path);
    file.close();
    QString failed;
    QStringList leftovers;
    if (finish(journal, &failed, &leftovers) == Outcome::Stuck)
        throw interrupted(failed.isEmpty() ? journal.entries.first().half.target : failed, path);
    removeLeftovers(leftovers);
    removePartials(dataFolder);
}

Partials::Partials(const QString& dataFolder, const QStringList& temporaries) {
    const QString folder = QFileInfo(QDir::cleanPath(dataFolder)).path();
    const QString prefix = folder + QLatin1Char('/') + partialsPrefix(dataFolder);
    QJsonArray paths;
    for (const QString& path : temporaries)
        paths.append(path);
    const QByteArray bytes =
        QJsonDocument(QJsonObject{{QStringLiteral("partials"), paths}}).toJson(QJsonDocument::Compact);
    // Locked from its creation, which is under the writer lock like every
    // recovery: no recovery sees it unlocked while this export runs.
    for (int n = 0; m_fd < 0 && n < 1000; ++n) {
        m_path = prefix + QString::number(n);
        m_fd = ::open(local(m_path).constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (m_fd < 0 && errno != EEXIST)
            break;
    }
    const auto written = [&] {
        if (m_fd < 0 || ::flock(m_fd, LOCK_EX | LOCK_NB) != 0 || !allowed(Step::PutRecord))
            return false;
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(m_fd, bytes.constData() + done, size_t(bytes.size() - done));
            if (n <= 0)
                return false;
            done += n;
        }
        return ::fsync(m_fd) == 0 && FileSystem::syncFolder(folder);
    };
    if (!written()) {
        if (m_fd >= 0) {
            ::unlink(local(m_path).constData());
            ::close(m_fd);
        }
        throw BackupError("ErrorCannotCreate", {QDir::toNativeSeparators(m_path)});
    }
}

Partials::~Partials() {
    // Removed before its lock goes: a recovery never takes it for an ended export's.
    ::unlink(local(m_path).constData());
    ::close(m_fd);
}

void setStepHook(std::function<int(Step)> hook) {
    stepHook() = std::move(hook);
}

} // namespace ExportJournal
