#include "core/backup/ExportJournal.h"

#include "common/FileMessages.h"
#include "common/FileSystem.h"
#include "common/WriterLock.h"
#include "core/backup/BackupArchive.h"
#include "core/backup/BackupRestore.h"
#include "core/store/Placement.h"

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

bool allowed(Step step) {
    return Placement::passHook(stepHook(), step);
}

QByteArray local(const QString& path) {
    return QFile::encodeName(path);
}

// The journal's names on disk, as earlier versions wrote them.
const Placement::Format& format() {
    static const Placement::Format instance{Placement::Kind::File,     QStringLiteral("halves"),
                                            QStringLiteral("target"),  QStringLiteral("temporary"),
                                            QStringLiteral("written"), false};
    return instance;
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
            // The record goes even where a sync fails: what it named is gone.
            for (const QString& path : record.files)
                static_cast<void>(FileSystem::syncFolder(QFileInfo(path).path()));
            ::unlink(local(record.path).constData());
        }
        ::close(record.fd);
    }
}

Failure interrupted(const QString& target, const QString& journal, int error) {
    return Failure(BackupArchive::texts(), BackupTexts::ExportInterrupted,
                   {QDir::toNativeSeparators(target), QDir::toNativeSeparators(journal)}, error);
}

} // namespace

QString journalPath(const QString& dataFolder) {
    const QFileInfo info(QDir::cleanPath(dataFolder));
    return info.path() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".export-journal");
}

Status putAll(const QString& dataFolder, const QList<Half>& halves) {
    QList<Placement::Item> items;
    for (const Half& half : halves)
        items.append({half.temporary, half.target, half.temporary + QStringLiteral(".old")});
    const QString path = journalPath(dataFolder);
    const Result<Placement::Leftovers> put = Placement::put(path, format(), items);
    if (!put) {
        const Failure& failure = put.failure();
        if (Placement::stuck(failure))
            return interrupted(failure.path(), path, failure.systemError());
        return Failure(BackupArchive::texts(), BackupTexts::CannotCreate,
                       {QDir::toNativeSeparators(failure.path())}, failure.systemError());
    }
    Placement::removeLeftovers(*put);
    return {};
}

Status recover(const QString& dataFolder) {
    // Another running copy may be between its puts: it finishes them itself.
    WriterLock lock;
    if (!lock.held())
        return {};
    const QString path = journalPath(dataFolder);
    const Result<Placement::Recovery> recovered = Placement::recover(path, format());
    if (!recovered) {
        const Failure& failure = recovered.failure();
        if (Placement::damaged(failure))
            return FileMessages::recordUnusable(BackupArchive::texts(), BackupTexts::ExportRecordUnusable,
                                                {QDir::toNativeSeparators(path)}, failure.systemError());
        return interrupted(failure.path(), path, failure.systemError());
    }
    Placement::removeLeftovers(recovered->leftovers);
    removePartials(dataFolder);
    return {};
}

bool pending(const QString& dataFolder) {
    const QFileInfo journal(journalPath(dataFolder));
    if (journal.exists() || journal.isSymLink())
        return true;
    const QString folder = QFileInfo(QDir::cleanPath(dataFolder)).path();
    return !QDir(folder)
                .entryList({partialsPrefix(dataFolder) + QLatin1Char('*')},
                           QDir::Files | QDir::Hidden | QDir::System)
                .isEmpty();
}

Result<Partials> Partials::record(const QString& dataFolder, const QStringList& temporaries,
                                  const QString& shownAs) {
    const QString folder = QFileInfo(QDir::cleanPath(dataFolder)).path();
    const QString prefix = folder + QLatin1Char('/') + partialsPrefix(dataFolder);
    QJsonArray paths;
    for (const QString& path : temporaries)
        paths.append(path);
    const QByteArray bytes =
        QJsonDocument(QJsonObject{{QStringLiteral("partials"), paths}}).toJson(QJsonDocument::Compact);
    // Locked from its creation, which is under the writer lock like every
    // recovery: no recovery sees it unlocked while this export runs.
    Partials partials;
    for (int n = 0; partials.m_fd < 0 && n < 1000; ++n) {
        partials.m_path = prefix + QString::number(n);
        partials.m_fd = ::open(local(partials.m_path).constData(),
                               O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (partials.m_fd < 0 && errno != EEXIST)
            break;
    }
    const int fd = partials.m_fd;
    // The system error of the step that failed. Written and synced through
    // the descriptor that holds the lock: the record is never seen unlocked.
    const auto written = [&]() -> int {
        if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0 || !allowed(Step::PutRecord))
            return errno;
        Status put = FileSystem::writeAll(fd, bytes.constData(), bytes.size(), partials.m_path);
        if (put)
            put = FileSystem::syncData(fd, partials.m_path);
        if (put)
            put = FileSystem::syncFolder(folder);
        return put ? 0 : put.failure().systemError();
    };
    if (const int error = written(); error != 0) {
        if (fd >= 0) {
            ::unlink(local(partials.m_path).constData());
            ::close(fd);
            partials.m_fd = -1;
        }
        // The record is the program's own: the user is told of the archive.
        return Failure(BackupArchive::texts(), BackupTexts::CannotCreate, {QDir::toNativeSeparators(shownAs)},
                       error);
    }
    return Result<Partials>(std::move(partials));
}

Partials::Partials(Partials&& other) noexcept : m_path(std::move(other.m_path)), m_fd(other.m_fd) {
    other.m_fd = -1;
}

Partials::~Partials() {
    if (m_fd < 0)
        return;
    // Removed before its lock goes: a recovery never takes it for an ended export's.
    ::unlink(local(m_path).constData());
    ::close(m_fd);
}

void setStepHook(std::function<int(Step)> hook) {
    // The engine's steps are the first ones, in its order.
    Placement::setStepHook(hook ? std::function<int(Placement::Step)>(
                                      [hook](Placement::Step step) { return hook(Step(int(step))); })
                                : nullptr);
    stepHook() = std::move(hook);
}

} // namespace ExportJournal
