#include "core/StagedFiles.h"

#include "common/AnsiCodec.h"
#include "common/AppError.h"
#include "common/FileMessages.h"
#include "common/Folders.h"
#include "common/TextFile.h"
#include "core/BackupRestore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <unistd.h>

namespace {

const QString kPattern = QStringLiteral(".tessaro-save-");
const QString kManifest = QStringLiteral("/manifest");
const QString kNewManifest = QStringLiteral("/manifest.new");
const QString kLock = QStringLiteral("/lock");
const QByteArray kHeader = QByteArrayLiteral("tessaro-save 1");
const QByteArray kEnd = QByteArrayLiteral("end");

std::function<void(StagedFiles::Step)> g_stepHook;

void step(StagedFiles::Step at) {
    if (g_stepHook)
        g_stepHook(at);
}

QByteArray local(const QString& path) {
    return QFile::encodeName(path);
}

bool renameFile(const QString& from, const QString& to) {
    return std::rename(local(from).constData(), local(to).constData()) == 0;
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

// One line per change, paths percent-encoded so that any name fits on it;
// the last line says the list is whole.
struct Entry {
    QString path;
    QString staged; // empty: a deletion
};

QByteArray manifestBytes(const std::vector<Entry>& entries) {
    QByteArray bytes = kHeader + '\n';
    for (const Entry& entry : entries) {
        if (entry.staged.isEmpty())
            bytes += "D " + local(entry.path).toPercentEncoding() + '\n';
        else
            bytes += "R " + local(entry.staged).toPercentEncoding() + ' ' +
                     local(entry.path).toPercentEncoding() + '\n';
    }
    return bytes + kEnd + '\n';
}

QString decoded(const QByteArray& field) {
    return QFile::decodeName(QByteArray::fromPercentEncoding(field));
}

enum class Manifest { Missing, Whole, Damaged };

Manifest readManifest(const QString& folder, std::vector<Entry>* entries) {
    const QString path = folder + kManifest;
    if (!QFileInfo::exists(path))
        return Manifest::Missing;
    // One line per file of a change, each two paths long: far below this.
    constexpr qint64 kMaxManifestSize = 64 * 1024 * 1024;
    const std::optional<QByteArray> bytes = TextFile::readBytes(path, kMaxManifestSize);
    if (!bytes)
        return Manifest::Damaged;
    QList<QByteArray> lines = bytes->split('\n');
    // Whole: header, entries, end line, and the empty piece after its newline.
    if (lines.size() < 3 || lines.first() != kHeader || lines.last() != QByteArray() ||
        lines.at(lines.size() - 2) != kEnd)
        return Manifest::Damaged;
    for (qsizetype i = 1; i < lines.size() - 2; ++i) {
        const QList<QByteArray> fields = lines.at(i).split(' ');
        if (fields.size() == 2 && fields.at(0) == "D")
            entries->push_back({decoded(fields.at(1)), QString()});
        else if (fields.size() == 3 && fields.at(0) == "R")
            entries->push_back({decoded(fields.at(2)), decoded(fields.at(1))});
        else
            return Manifest::Damaged;
    }
    return Manifest::Whole;
}

// Does what the commit had left to do. The renames went in order, so the
// staged files already gone are the first ones; a deletion listed before
// the last of those was made then and is not made again (the path may
// have been written since). Every step looks at the disk, so this may be
// ended and run again.
bool rollForward(const std::vector<Entry>& entries, QString* failed) {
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
            if (!renameFile(entry.staged, entry.path)) {
                *failed = entry.path;
                return false;
            }
        }
    }
    for (const QString& folder : touched)
        BackupRestore::syncFolder(folder);
    return true;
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
    }
}

void StagedFiles::setStepHook(std::function<void(Step)> hook) {
    g_stepHook = std::move(hook);
}

void StagedFiles::recoverOnce() {
    if (m_recovered)
        return;
    m_recovered = true;
    // A save ended before could not be finished: saving over it now would
    // leave the owner mixed, and its files put in place later over newer ones.
    const QString failed = recoverAll({Folders::dataFolder(), Folders::documentsFolder()});
    if (!failed.isEmpty())
        throw AppError(FileMessages::notWritten(failed));
}

QString StagedFiles::stagingFolder(const QString& folder) {
    for (const Folder& known : m_folders)
        if (known.path == folder)
            return known.stage->path();
    auto stage =
        std::make_unique<QTemporaryDir>(folder + QLatin1Char('/') + kPattern + QStringLiteral("XXXXXX"));
    if (!stage->isValid())
        return QString();
    const QString path = stage->path();
    const int lock = tryLock(path);
    if (lock < 0)
        return QString();
    m_folders.push_back({folder, std::move(stage), lock});
    return path;
}

void StagedFiles::write(const QString& path, const QByteArray& bytes) {
    recoverOnce();
    const QFileInfo target(path);
    // A folder in the way would only fail at the rename: refuse it now.
    const QString folder = target.isDir() ? QString() : stagingFolder(target.absolutePath());
    if (folder.isEmpty())
        throw AppError(FileMessages::notWritten(path));
    // Numbered names: as short as can be, whatever the owner's name.
    const QString staged = folder + QLatin1Char('/') + QString::number(m_changes.size());
    try {
        TextFile::writeBytes(staged, bytes);
    } catch (const AppError&) {
        throw AppError(FileMessages::notWritten(path));
    }
    // A file written over keeps its permissions, as an in-place save would.
    if (target.isFile())
        QFile::setPermissions(staged, target.permissions());
    m_changes.push_back({path, staged});
}

void StagedFiles::writeText(const QString& path, const QString& text) {
    write(path, AnsiCodec::encode(text));
}

void StagedFiles::remove(const QString& path) {
    m_changes.push_back({path, QString()});
}

void StagedFiles::putManifests() {
    // A save of deletions alone needs a manifest too. Where no hidden
    // folder can be made the deletions go as before, unlisted: they would
    // fail there anyway and are passed over.
    for (const Change& change : m_changes)
        if (change.staged.isEmpty() && TextFile::exists(change.path))
            stagingFolder(QFileInfo(change.path).absolutePath());
    std::vector<Entry> entries;
    for (const Change& change : m_changes)
        entries.push_back({change.path, change.staged});
    const QByteArray bytes = manifestBytes(entries);
    for (const Folder& folder : m_folders) {
        step(Step::PutManifest);
        const QString stage = folder.stage->path();
        if (!BackupRestore::writeWholeFile(stage + kNewManifest, bytes) ||
            !renameFile(stage + kNewManifest, stage + kManifest) || !BackupRestore::syncFolder(stage))
            throw AppError(FileMessages::notWritten(m_changes.front().path));
    }
}

void StagedFiles::commit() {
    recoverOnce();
    if (m_changes.empty())
        return;
    putManifests();
    // Renames and deletions only, so the record is mixed for as short a
    // time as can be.
    QSet<QString> touched;
    for (const Change& change : m_changes) {
        touched.insert(QFileInfo(change.path).absolutePath());
        if (change.staged.isEmpty()) {
            step(Step::Remove);
            if (TextFile::exists(change.path))
                TextFile::remove(change.path);
        } else {
            step(Step::Rename);
            if (!renameFile(change.staged, change.path))
                throw AppError(FileMessages::notWritten(change.path));
        }
    }
    // The renames are on the disk before the manifests go.
    for (const QString& folder : touched)
        BackupRestore::syncFolder(folder);
    step(Step::RemoveManifest);
    for (const Folder& folder : m_folders)
        QFile::remove(folder.stage->path() + kManifest);
    m_changes.clear();
}

QString StagedFiles::recoverAll(const QStringList& folders) {
    std::vector<Leftover> leftovers;
    QSet<QString> seen;
    for (const QString& folder : folders) {
        const QString parent = QFileInfo(folder).absoluteFilePath();
        if (parent.isEmpty() || seen.contains(parent))
            continue;
        seen.insert(parent);
        const QStringList names =
            QDir(parent).entryList({kPattern + QLatin1Char('*')},
                                   QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
        for (const QString& name : names) {
            const QString path = parent + QLatin1Char('/') + name;
            const int lock = tryLock(path);
            if (lock >= 0)
                leftovers.push_back({path, lock});
        }
    }
    // Whole manifests first: their staged files may lie in another hidden
    // folder of the same save, one whose manifest was not written yet.
    QString failed;
    std::vector<Leftover> dropped;
    for (const Leftover& leftover : leftovers) {
        std::vector<Entry> entries;
        const Manifest manifest = readManifest(leftover.path, &entries);
        if (manifest == Manifest::Missing) {
            dropped.push_back(leftover);
            continue;
        }
        QString here;
        if (manifest == Manifest::Damaged)
            here = leftover.path + kManifest;
        else if (rollForward(entries, &here)) {
            step(Step::RemoveManifest);
            QFile::remove(leftover.path + kManifest);
        }
        if (here.isEmpty())
            dropped.push_back(leftover);
        else {
            // Kept for the next try.
            ::close(leftover.lock);
            if (failed.isEmpty())
                failed = here;
        }
    }
    // Without a manifest nothing of it was in place.
    for (const Leftover& leftover : dropped) {
        QDir(leftover.path).removeRecursively();
        ::close(leftover.lock);
    }
    return failed;
}
