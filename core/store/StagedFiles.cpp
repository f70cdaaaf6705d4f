#include "core/store/StagedFiles.h"

#include "common/AnsiCodec.h"
#include "common/BoundedFile.h"
#include "common/FileMessages.h"
#include "common/FileNameCodec.h"
#include "common/FileSystem.h"
#include "common/Folders.h"
#include "common/TextFile.h"
#include "common/TextTableRegistry.h"
#include "core/store/FolderRemoval.h"
#include "core/store/Placement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>
#include <utility>

namespace {

const QString kPattern = QStringLiteral(".tessaro-save-");
// Holds the hidden folders, one per save; the earlier version put them
// straight into the data and documents folders.
const QString kStage = QStringLiteral(".tessaro-save-stage");
// The journal of a save's Placement, in the first of its hidden folders.
const QString kJournal = QStringLiteral("journal");
// The earlier versions' list of renames, still finished at start.
const QString kManifest = QStringLiteral("manifest");
const QString kLock = QStringLiteral("lock");
const QByteArray kHeader = QByteArrayLiteral("tessaro-save 1");
const QByteArray kEnd = QByteArrayLiteral("end");

const TextEntry kTexts[] = {
    {"Dialogs", StagedFiles::LinkInStage.key(),
     "\"%1\" je symbolický odkaz. Na tomto místě si program při ukládání odkládá soubory, proto odkazem "
     "neprochází: odkaz ani to, na co ukazuje, nezměnil. Dokud odkaz neodstraníte, program nemůže ukládat "
     "změny ani dokončit změny přerušené při jeho posledním běhu.",
     "", TextProperty::Held},
};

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

QString inside(const QString& folder, const QString& name) {
    return folder + QLatin1Char('/') + name;
}

Failure linkFailure(const QString& link) {
    return Failure(kTexts, StagedFiles::LinkInStage, {link});
}

// An open descriptor, closed when it goes.
class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : m_fd(fd) {}
    Fd(Fd&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Fd& operator=(Fd&& other) noexcept {
        if (this != &other) {
            reset();
            m_fd = std::exchange(other.m_fd, -1);
        }
        return *this;
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { reset(); }
    int get() const { return m_fd; }
    explicit operator bool() const { return m_fd >= 0; }
    int release() { return std::exchange(m_fd, -1); }
    void reset() {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd = -1;
};

// Six letters or digits, as a temporary folder's name.
QString randomName() {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString name;
    for (int i = 0; i < 6; ++i)
        name += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)]);
    return name;
}

bool isLinkAt(int folder, const QString& name) {
    struct stat st;
    return ::fstatat(folder, local(name).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
}

bool presentAt(int folder, const QString& name) {
    struct stat st;
    return ::fstatat(folder, local(name).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

// The folder name in the open folder, never through a link: a link there
// fails with ELOOP, anything else that is no folder with ENOTDIR.
Fd openFolderAt(int folder, const QString& name) {
    Fd fd(::openat(folder, local(name).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd && (errno == ENOTDIR || errno == ELOOP))
        errno = isLinkAt(folder, name) ? ELOOP : ENOTDIR;
    return fd;
}

// The lock of the open hidden folder, taken without waiting: invalid when
// another process holds it (or the folder went); errno ELOOP when a link
// stands at its name, which is not followed.
Fd tryLock(int folder) {
    Fd fd(::openat(folder, local(kLock).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd) {
        if (errno == ELOOP || isLinkAt(folder, kLock))
            errno = ELOOP;
        return fd;
    }
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
        errno = EWOULDBLOCK;
        return Fd();
    }
    return fd;
}

// The names the stage keeps in a hidden folder: its lock, the journal
// (and the one being written), the earlier versions' manifest, and the
// staged files, numbered, with the spare names of what they replace.
bool isOwnName(const QString& name) {
    if (name == kLock || name == kJournal || name == kJournal + QStringLiteral(".new") || name == kManifest)
        return true;
    const QStringView number = name.endsWith(QLatin1String(".old")) ? QStringView(name).chopped(4) : name;
    return !number.isEmpty() &&
           std::all_of(number.begin(), number.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Written whole but not synced: commit() syncs every staged file at once.
// The staged file is name in the open hidden folder; the failure names
// target, the file it stands for. A file written over keeps its owner's
// permissions (mode; a read-only one stays so), never a group's or
// others': the files are private.
Status writeUnsynced(int folder, const QString& name, const QByteArray& bytes, const QString& target,
                     std::optional<mode_t> mode) {
    const int fd = ::openat(folder, local(name).constData(),
                            O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return FileMessages::notWritten(target, errno);
    // The system error of a failed write tells a full disk from a refused one.
    const Status written = FileSystem::writeAll(fd, bytes.constData(), bytes.size(), target);
    if (written && mode)
        static_cast<void>(::fchmod(fd, *mode & (S_IRUSR | S_IWUSR)));
    const bool closed = ::close(fd) == 0;
    if (!written)
        return written;
    if (!closed)
        return FileMessages::notWritten(target, errno);
    return {};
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

bool present(const QString& path) {
    struct stat st;
    return ::lstat(local(path).constData(), &st) == 0;
}

// The bytes of the regular file name in the open folder, at most limit of
// them; nothing when there is none.
Result<std::optional<QByteArray>> readAt(int folder, const QString& name, const QString& path, qint64 limit) {
    const Fd fd(::openat(folder, local(name).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd) {
        if (errno == ENOENT)
            return std::optional<QByteArray>();
        return FileMessages::saveRecordUnusable(path, errno);
    }
    struct stat st;
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > limit)
        return FileMessages::saveRecordUnusable(path, 0);
    QByteArray bytes(qsizetype(st.st_size), Qt::Uninitialized);
    qsizetype read = 0;
    while (read < bytes.size()) {
        const ssize_t got = ::read(fd.get(), bytes.data() + read, size_t(bytes.size() - read));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return FileMessages::saveRecordUnusable(path, got < 0 ? errno : 0);
        read += got;
    }
    return std::optional<QByteArray>(bytes);
}

// The entries of a whole manifest in the open hidden folder (at folder);
// nothing when there is none. A damaged one fails naming it.
Result<std::optional<std::vector<Entry>>> readManifest(int handle, const QString& folder) {
    const QString path = inside(folder, kManifest);
    // Read whole, however many files it lists, as a journal is.
    const Result<std::optional<QByteArray>> bytes =
        readAt(handle, kManifest, path, BoundedFile::kMaxJournalSize);
    if (!bytes)
        return bytes.failure();
    if (!*bytes)
        return std::optional<std::vector<Entry>>();
    QList<QByteArray> lines = (*bytes)->split('\n');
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
        if (!entries[size_t(i)].staged.isEmpty() && !present(entries[size_t(i)].staged))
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
        } else if (present(entry.staged)) {
            step(StagedFiles::Step::Rename);
            if (std::rename(local(entry.staged).constData(), local(entry.path).constData()) != 0)
                return FileMessages::notWritten(entry.path, errno);
        }
    }
    // The renames are made; a folder whose sync fails keeps them as the
    // file system does.
    for (const QString& folder : touched)
        static_cast<void>(FileSystem::syncFolder(folder));
    return {};
}

// The hidden folders that saves left in the data and documents folders,
// each opened without following a link; the first link met at a name the
// stage keeps is named. Listing them changes nothing.
class Leftovers {
public:
    struct Hidden {
        QString path;
        int folder; // the open folder holding it
        QString name;
        Fd handle;
        Fd lock;
    };
    struct Parent {
        QString path;
        Fd handle;
        Fd stage; // invalid: no stage folder
    };

    explicit Leftovers(const QStringList& folders);
    // Takes the lock of each hidden folder, passing over those another
    // process holds.
    void lock();

    std::vector<Parent> parents;
    std::vector<Hidden> hidden;
    std::optional<QString> link;

private:
    void noteLink(const QString& path) {
        if (!link)
            link = path;
    }
    // Whether folder may hold hidden folders of the earlier version, without
    // listing every owner's files: where the file system counts a folder's
    // subfolders in its link count (ext4, XFS, tmpfs: two and one per
    // subfolder), a folder whose only subfolder is the stage folder holds none.
    static bool mayHoldEarlierFolders(const Parent& parent);
    void take(int folder, const QString& folderPath, const QString& name);
};

Leftovers::Leftovers(const QStringList& folders) {
    // The folders in it whose names pass, sorted; a link at such a name is
    // noted, and a folder that cannot be listed holds none to take.
    const auto foldersIn = [this](int folder, const QString& path,
                                  const std::function<bool(const QString&)>& wanted) {
        QStringList names;
        const Result<std::vector<FileSystem::FolderEntry>> entries = FileSystem::entriesAt(folder, path);
        if (!entries)
            return names;
        for (const FileSystem::FolderEntry& entry : *entries) {
            if (!wanted(entry.name))
                continue;
            if (entry.kind == FileSystem::EntryKind::Link)
                noteLink(inside(path, entry.name));
            else if (entry.kind == FileSystem::EntryKind::Folder)
                names.append(entry.name);
        }
        names.sort();
        return names;
    };
    QStringList seen;
    for (const QString& folder : folders) {
        const QString path =
            folder.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
        if (path.isEmpty() || seen.contains(path))
            continue;
        seen.append(path);
        // The folder itself may be reached through a link of the user's.
        Fd handle(::open(local(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!handle)
            continue;
        Fd stage;
        if (presentAt(handle.get(), kStage)) {
            stage = openFolderAt(handle.get(), kStage);
            if (!stage && errno == ELOOP)
                noteLink(inside(path, kStage));
        }
        parents.push_back({path, std::move(handle), std::move(stage)});
    }
    for (const Parent& parent : parents) {
        if (parent.stage) {
            const QString stagePath = inside(parent.path, kStage);
            for (const QString& name :
                 foldersIn(parent.stage.get(), stagePath, [](const QString&) { return true; }))
                take(parent.stage.get(), stagePath, name);
        }
        // The earlier version's lie among the owners' files: listed only
        // when the folder may hold them.
        if (mayHoldEarlierFolders(parent))
            for (const QString& name : foldersIn(parent.handle.get(), parent.path, [](const QString& name) {
                     return name.startsWith(kPattern) && name != kStage;
                 }))
                take(parent.handle.get(), parent.path, name);
    }
}

bool Leftovers::mayHoldEarlierFolders(const Parent& parent) {
    struct stat st;
    if (::fstat(parent.handle.get(), &st) != 0)
        return true;
    if (st.st_nlink < 2)
        return true; // not counted (btrfs)
    const nlink_t bare = parent.stage ? 3 : 2;
    return st.st_nlink > bare;
}

void Leftovers::take(int folder, const QString& folderPath, const QString& name) {
    const QString path = inside(folderPath, name);
    Fd handle = openFolderAt(folder, name);
    if (!handle) {
        if (errno == ELOOP)
            noteLink(path);
        return; // gone meanwhile
    }
    // What a save keeps there is never reached through a link; anything
    // else in it is removed with it, a link as a link.
    const Result<std::vector<FileSystem::FolderEntry>> entries = FileSystem::entriesAt(handle.get(), path);
    if (entries) {
        QStringList links;
        for (const FileSystem::FolderEntry& entry : *entries)
            if (entry.kind == FileSystem::EntryKind::Link && isOwnName(entry.name))
                links.append(entry.name);
        links.sort();
        if (!links.isEmpty())
            noteLink(inside(path, links.first()));
    }
    hidden.push_back({path, folder, name, std::move(handle), Fd()});
}

void Leftovers::lock() {
    std::vector<Hidden> locked;
    for (Hidden& leftover : hidden) {
        leftover.lock = tryLock(leftover.handle.get());
        if (leftover.lock)
            locked.push_back(std::move(leftover));
        else if (errno == ELOOP)
            noteLink(inside(leftover.path, kLock)); // put there since the listing
        // else in use by a running process
    }
    hidden = std::move(locked);
}

} // namespace

StagedFiles::StagedFiles() = default;

StagedFiles::~StagedFiles() {
    for (Folder& folder : m_folders) {
        // Removed while still locked, so that no recovery looks at it half gone.
        static_cast<void>(FileSystem::removeTreeAt(folder.stage, folder.name, folder.hidden));
        for (const int fd : {folder.lock, folder.handle})
            ::close(fd);
        // Left when another save still uses it.
        ::unlinkat(folder.parent, local(kStage).constData(), AT_REMOVEDIR);
        for (const int fd : {folder.stage, folder.parent})
            ::close(fd);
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

TextTable StagedFiles::texts() {
    return kTexts;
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

const StagedFiles::Folder* StagedFiles::folderOf(const QString& file) const {
    const QString folder = QFileInfo(file).absolutePath();
    for (const Folder& known : m_folders)
        if (known.path == folder)
            return &known;
    return nullptr;
}

Status StagedFiles::makeFolder(const QString& file, bool deletion) {
    if (folderOf(file))
        return {};
    const QString folder = QFileInfo(file).absolutePath();
    // The message tells a folder that may not be written from a full disk.
    const auto failed = [&file, deletion](int error) {
        return deletion ? FileMessages::notDeleted(file, error) : FileMessages::notWritten(file, error);
    };
    if (g_folderFault)
        if (const int error = g_folderFault(folder))
            return failed(error);
    Fd parent(::open(local(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!parent)
        return failed(errno);
    const QString stagePath = inside(folder, kStage);
    int error = EAGAIN;
    // Another copy removes the stage folder when it leaves it empty, maybe
    // between its making and ours: then it is made again, as is a hidden
    // folder another copy's recovery took before its lock.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (::mkdirat(parent.get(), local(kStage).constData(), 0700) != 0 && errno != EEXIST)
            return failed(errno);
        Fd stage = openFolderAt(parent.get(), kStage);
        if (!stage) {
            if (errno == ELOOP)
                return linkFailure(stagePath);
            if (errno == ENOENT)
                continue;
            return failed(errno);
        }
        // A name no other hidden folder has.
        QString name;
        for (int tries = 0; tries < 100 && name.isEmpty(); ++tries) {
            const QString candidate = randomName();
            if (::mkdirat(stage.get(), local(candidate).constData(), 0700) == 0)
                name = candidate;
            else if ((error = errno) != EEXIST)
                break;
        }
        if (name.isEmpty()) {
            // The stage folder went meanwhile: made again.
            if (error == ENOENT)
                continue;
            return failed(error);
        }
        const QString hidden = inside(stagePath, name);
        Fd handle = openFolderAt(stage.get(), name);
        // Taken first by a recovery of another copy, which drops it.
        Fd lock = handle ? tryLock(handle.get()) : Fd();
        struct stat st;
        if (!handle || !lock) {
            error = errno;
            if (error == ELOOP)
                return linkFailure(handle ? inside(hidden, kLock) : hidden);
            continue;
        }
        if (::fstat(handle.get(), &st) != 0) {
            error = errno;
            static_cast<void>(FileSystem::removeTreeAt(stage.get(), name, hidden));
            return failed(error);
        }
        m_folders.push_back({folder, hidden, name, parent.release(), stage.release(), handle.release(),
                             lock.release(), st.st_dev});
        return {};
    }
    return failed(error);
}

Status StagedFiles::write(const QString& path, const QByteArray& bytes) {
    const Status recovered = recoverOnce();
    if (!recovered)
        return recovered.failure();
    const QFileInfo target(path);
    // A folder in the way would only fail at the rename: refuse it now.
    if (target.isDir())
        return FileMessages::notWritten(path, EISDIR);
    if (const Status made = makeFolder(path, false); !made)
        return made.failure();
    const Folder& folder = *folderOf(path);
    // Numbered names: as short as can be, whatever the owner's name.
    const QString number = QString::number(m_changes.size());
    std::optional<mode_t> mode;
    struct stat st;
    if (::stat(local(path).constData(), &st) == 0 && S_ISREG(st.st_mode))
        mode = st.st_mode;
    const Status written = writeUnsynced(folder.handle, number, bytes, path, mode);
    if (!written)
        return written.failure();
    m_changes.push_back({path, inside(folder.hidden, number)});
    return {};
}

Status StagedFiles::writeText(const QString& path, const QString& text) {
    return write(path, AnsiCodec::encode(text));
}

void StagedFiles::remove(const QString& path) {
    m_changes.push_back({path, QString()});
}

Status StagedFiles::syncStaged() {
    // A deletion needs a hidden folder too, for the journal and the deleted
    // file until it goes: every folder the change touches takes it before
    // anything moves, or nothing does.
    for (const Change& change : m_changes)
        if (change.staged.isEmpty() && TextFile::exists(change.path))
            if (const Status made = makeFolder(change.path, true); !made)
                return made;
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
    return stillInPlace();
}

Status StagedFiles::stillInPlace() const {
    // The journal and the moves name the hidden folders by their paths: each
    // step of those paths must still lead to what was opened.
    const auto same = [](const struct stat& a, int fd) {
        struct stat b;
        return ::fstat(fd, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    };
    for (const Folder& folder : m_folders) {
        struct stat st;
        if (::stat(local(folder.path).constData(), &st) != 0 || !same(st, folder.parent))
            return failure(ENOENT);
        for (const auto& [at, name, fd, path] :
             {std::tuple(folder.parent, kStage, folder.stage, inside(folder.path, kStage)),
              std::tuple(folder.stage, folder.name, folder.handle, folder.hidden)}) {
            if (::fstatat(at, local(name).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
                return failure(errno);
            if (S_ISLNK(st.st_mode))
                return linkFailure(path);
            if (!same(st, fd))
                return failure(ENOENT);
        }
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
    for (qsizetype i = 0; i < qsizetype(m_changes.size()); ++i) {
        const Change& change = m_changes[size_t(i)];
        if (!change.staged.isEmpty()) {
            items.append({change.staged, change.path, change.staged + QStringLiteral(".old")});
            continue;
        }
        if (!TextFile::exists(change.path))
            continue;
        // Made above, or now for a file that came meanwhile.
        if (const Status made = makeFolder(change.path, true); !made)
            return made.failure();
        items.append({QString(), change.path,
                      inside(folderOf(change.path)->hidden, QString::number(i) + QStringLiteral(".old"))});
    }
    if (!items.isEmpty()) {
        const Result<Placement::Leftovers> put =
            Placement::put(inside(m_folders.front().hidden, kJournal), format(), items);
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
    m_changes.clear();
    return {};
}

bool StagedFiles::pending(const QStringList& folders) {
    const Leftovers leftovers(folders);
    return std::any_of(leftovers.hidden.begin(), leftovers.hidden.end(), [](const Leftovers::Hidden& hidden) {
        return presentAt(hidden.handle.get(), kJournal) || presentAt(hidden.handle.get(), kManifest);
    });
}

Status StagedFiles::recoverAll(const QStringList& folders) {
    Leftovers leftovers(folders);
    // A link where the stage keeps something of its own: neither it nor
    // what it leads to is touched, nor anything else, and the user is told.
    if (leftovers.link)
        return linkFailure(*leftovers.link);
    leftovers.lock();
    if (leftovers.link)
        return linkFailure(*leftovers.link);
    // Journals and whole manifests first: their staged files may lie in
    // another hidden folder of the same save, one without either.
    std::optional<Failure> failed;
    bool journalKept = false;
    std::vector<const Leftovers::Hidden*> dropped;
    for (const Leftovers::Hidden& leftover : leftovers.hidden) {
        const Result<Placement::Recovery> recovered =
            Placement::recover(inside(leftover.path, kJournal), format());
        if (!recovered) {
            // Kept for the next try, with every other hidden folder: the
            // journal may name files in them.
            journalKept = true;
            const Failure& failure = recovered.failure();
            if (!failed)
                failed = Placement::damaged(failure)
                             ? FileMessages::saveRecordUnusable(failure.path(), failure.systemError())
                             : FileMessages::notWritten(failure.path(), failure.systemError());
            continue;
        }
        if (recovered->found) {
            Placement::removeLeftovers(recovered->leftovers);
            dropped.push_back(&leftover);
            continue;
        }
        const Result<std::optional<std::vector<Entry>>> manifest =
            readManifest(leftover.handle.get(), leftover.path);
        if (manifest && !*manifest) {
            dropped.push_back(&leftover);
            continue;
        }
        const Status done = manifest ? rollForward(**manifest) : Status(manifest.failure());
        if (done) {
            step(Step::RemoveJournal);
            ::unlinkat(leftover.handle.get(), local(kManifest).constData(), 0);
            dropped.push_back(&leftover);
        } else if (!failed) {
            // Kept for the next try.
            failed = done.failure();
        }
    }
    // Without a journal or manifest nothing of it was in place, or what is
    // left there is no longer needed. Removed while still locked; what
    // cannot be removed is dropped again by the next recovery.
    if (!journalKept)
        for (const Leftovers::Hidden* leftover : dropped)
            static_cast<void>(FileSystem::removeTreeAt(leftover->folder, leftover->name, leftover->path));
    // The locks go first: the stage folder is kept while a save still uses
    // it, or a manifest waits in it.
    leftovers.hidden.clear();
    for (const Leftovers::Parent& parent : leftovers.parents)
        ::unlinkat(parent.handle.get(), local(kStage).constData(), AT_REMOVEDIR);
    if (failed)
        return *failed;
    return {};
}

static const TextTableRegistry::Registration registration("StagedFiles", &StagedFiles::texts);
