// Every kind of file and folder the program writes is private (files 0600,
// folders 0700) under the usual umask, made anew or written over a file
// that others could read.
#include "common/Folders.h"
#include "common/IniFile.h"
#include "common/Settings.h"
#include "common/TextFile.h"
#include "common/WriterLock.h"
#include "core/backup/BackupArchive.h"
#include "core/backup/BackupPassword.h"
#include "core/backup/BackupRestore.h"
#include "core/backup/ExportJournal.h"
#include "core/details/ContactFiles.h"
#include "core/details/WarrantyFiles.h"
#include "core/record/OwnerFields.h"
#include "core/record/OwnerRecord.h"
#include "core/record/OwnerRecordValue.h"
#include "core/record/RecordWriter.h"
#include "core/start/StartPassword.h"
#include "core/tools/OemInfoFile.h"
#include "support/core/CoreEnvironment.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <functional>
#include <sys/stat.h>

namespace {

QString data() {
    return TestEnv::dataFolder();
}
QString documents() {
    return TestEnv::documentsFolder();
}
QString backups() {
    return TestEnv::root() + QStringLiteral("/zalohy/");
}

// The permission bits of what stands at path; -1 when nothing does.
int modeOf(const QString& path) {
    struct stat st;
    // lstat, so a link reports its own mode.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the file
    // type, e.g. a 0600 file gives 0600 rather than 0100600.
    return int(st.st_mode & 07777);
}

// What a kind of write left: each path with its mode, taken when written.
using Seen = QList<std::pair<QString, int>>;
Seen seen(const QStringList& paths) {
    Seen result;
    // Modes are read at once, so each case records them just as they are after its write.
    for (const QString& path : paths)
        result.append({path, modeOf(path)});
    return result;
}

struct Case {
    const char* kind;
    // Writes one kind of file and returns the paths with their modes; an empty result fails the
    // test.
    std::function<Seen()> write;
};

const ComponentSlot& cpu() {
    // Dereferenced without a check, so the CPU slot must exist.
    return *findComponentSlot(QLatin1String("CPU"));
}

void exportPair() {
    // Writes the .tsa and .tsd pair under the backups folder from the data and documents folders.
    EXPECT_TRUE(BackupArchive::writePair(backups() + QStringLiteral("zaloha"), data(), documents(),
                                         BackupPassword::value()));
}

const Case kCases[] = {
    {"the data and documents folders",
     [] {
         // Makes the data and documents folders, which must then be 0700.
         RecordWriter::prepareFolders();
         return seen({data(), documents()});
     }},
    {"record files, the owner list among them",
     [] {
         OwnerRecordValue record;
         record.owner = QStringLiteral("Jan");
         record.field(QStringLiteral("MemoTelefon")).text = QStringLiteral("123");
         RecordWriter::write(record).value();
         return seen({OwnerRecord::dataPath(QStringLiteral("Jan"), QStringLiteral("_Telefon.ext")).value(),
                      OwnerRecord::ownerListPath(QStringLiteral("Jan")).value()});
     }},
    {"INI files",
     [] {
         IniFile ini(data() + QStringLiteral("Jan_Deska.ini"));
         ini.setString(QStringLiteral("Deska"), QStringLiteral("Model"), QStringLiteral("X"));
         EXPECT_TRUE(ini.save());
         return seen({ini.path()});
     }},
    {"Settings.ini",
     [] {
         // Writes the opposite of the current value, so each of the two passes writes a different
         // value.
         EXPECT_TRUE(Settings::write(SettingsOption::ShowHint, !Settings::read(SettingsOption::ShowHint)));
         return seen({Settings::path()});
     }},
    {"the password file",
     [] {
         EXPECT_TRUE(StartPassword::save(QStringLiteral("tajne")));
         return seen({StartPassword::path()});
     }},
    {"detail files: contact data, warranty serial numbers",
     [] {
         EXPECT_TRUE(
             ContactFiles::save({QStringLiteral("Jan Novák"), std::nullopt, std::nullopt, std::nullopt}));
         EXPECT_TRUE(WarrantyFiles::saveSerial(QStringLiteral("Jan"), cpu(), QStringLiteral("SN-1")));
         return seen({ContactFiles::path(0),
                      OwnerRecord::dataPath(QStringLiteral("Jan"), cpu().serialFile()).value()});
     }},
    {"oeminfo.ini",
     [] {
         EXPECT_TRUE(TextFile::writeBytes(
             OemInfoFile::path(),
             OemInfoFile::bytes(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"))));
         return seen({OemInfoFile::path()});
     }},
    {"a backup pair, its temporary files and its journal",
     [] {
         Seen during;
         // At the PutJournal step the two partial archives and the new journal exist, so their
         // modes are taken then; the hook returns 0 at every step and the export must still
         // succeed.
         ExportJournal::setStepHook([&](ExportJournal::Step step) {
             if (step == ExportJournal::Step::PutJournal)
                 during = seen({backups() + QStringLiteral(".zaloha.tsa.partial"),
                                backups() + QStringLiteral(".zaloha.tsd.partial"),
                                ExportJournal::journalPath(data()) + QStringLiteral(".new")});
             return 0;
         });
         exportPair();
         // Cleared right away, and again in TearDown in case the case stops midway.
         ExportJournal::setStepHook({});
         return during +
                seen({backups() + QStringLiteral("zaloha.tsa"), backups() + QStringLiteral("zaloha.tsd")});
     }},
    {"restored files and folders",
     [] {
         // A file in a subfolder, so restore must make nested folders and their files private too.
         writeFileBytes(data() + QStringLiteral("Podslozka/Jan_Poznamky.txt"), "poznámka");
         exportPair();
         // With the data folder gone, the restore must make every folder and file anew.
         QDir(data()).removeRecursively();
         const QString base = backups() + QStringLiteral("zaloha");
         const Result<BackupArchive> first =
             BackupArchive::open(base + QStringLiteral(".tsa"), BackupPassword::value());
         const Result<BackupArchive> second =
             BackupArchive::open(base + QStringLiteral(".tsd"), BackupPassword::value());
         // If either archive fails to open, the paths are still returned; their modes read as -1
         // and fail the mode checks.
         if (first && second)
             EXPECT_TRUE(BackupRestore::restore({{&*first, data()}, {&*second, documents()}}));
         else
             ADD_FAILURE() << "the pair did not open";
         BackupRestore::finishRemovals();
         return seen({data(), data() + QStringLiteral("Podslozka"),
                      data() + QStringLiteral("Podslozka/Jan_Poznamky.txt")});
     }},
};

class PrivateFilesTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // 022 is the usual umask, under which a plain create gives 0644 files and 0755 folders;
        // the old umask is kept for TearDown.
        m_umask = ::umask(022);
        // Empty folders at the start make the first pass create everything itself.
        for (const QString& folder : {data(), documents(), backups()})
            QDir(folder).removeRecursively();
        // Only the backups folder is made beforehand; the data and documents folders are left for
        // the program to make.
        QDir().mkpath(backups());
    }
    void TearDown() override {
        ::umask(m_umask);
        ExportJournal::setStepHook({});
        CoreTest::TearDown();
    }
    mode_t m_umask = 0;
};

TEST_F(PrivateFilesTest, EveryFileAndFolderTheProgramWritesIsPrivate) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.kind);
        // Made anew, then written over files and folders that others could read.
        for (const bool over : {false, true}) {
            SCOPED_TRACE(over ? "written over" : "made anew");
            if (over) {
                for (const QString& folder : {data(), documents()})
                    ::chmod(QFile::encodeName(folder).constData(), 0755);
                // Hidden is included so that dot files are loosened too.
                QDirIterator it(TestEnv::root(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
                while (it.hasNext())
                    ::chmod(QFile::encodeName(it.next()).constData(), 0644);
            }
            const Seen written = c.write();
            ASSERT_FALSE(written.isEmpty());
            for (const auto& [path, mode] : written) {
                const bool folder = QFileInfo(path).isDir();
                // Folders made before are left as they are.
                if (folder && over)
                    continue;
                // Files must be exactly 0600 and folders exactly 0700; a missing path gives -1 and
                // fails here.
                EXPECT_EQ(mode, folder ? 0700 : 0600) << path.toStdString();
            }
        }
    }
}

// A fresh account under umask 000: every folder the program makes on the
// way to its own (~/.local, ~/.local/share, the documents folder) is
// private too, whichever writer makes it first; a folder that was there
// keeps its mode.
TEST_F(PrivateFilesTest, MissingParentsAreMadePrivateWhateverTheUmask) {
    // Either the lock or the folders may be the first to make the missing parents, so both orders
    // are tried.
    const std::pair<const char*, std::function<void()>> writers[] = {
        {"the writer lock first", [] { EXPECT_TRUE(WriterLock().held()); }},
        {"the folders first", [] { RecordWriter::prepareFolders(); }},
    };
    for (const auto& [kind, write] : writers) {
        SCOPED_TRACE(kind);
        const QString home = TestEnv::root() + QStringLiteral("/cerstvy");
        // A fresh home on each pass, so the second order also starts with no folders in it.
        QDir(home).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(home));
        ::chmod(QFile::encodeName(home).constData(), 0755);
        // Points the data and documents bases inside the fresh home; they are set back to the test
        // environment's after the loop.
        Folders::setDataBaseOverride(home + QStringLiteral("/.local/share"));
        Folders::setDocumentsBaseOverride(home + QStringLiteral("/Dokumenty/Osobni"));
        ::umask(0);
        write();
        // Then both writers run, so each also writes into what the other one made.
        RecordWriter::prepareFolders();
        EXPECT_TRUE(WriterLock().held());
        ::umask(022);
        for (const QString& folder :
             {QStringLiteral("/.local"), QStringLiteral("/.local/share"),
              QStringLiteral("/.local/share/Tessaro"), QStringLiteral("/Dokumenty"),
              QStringLiteral("/Dokumenty/Osobni"), QStringLiteral("/Dokumenty/Osobni/Tessaro")})
            EXPECT_EQ(modeOf(home + folder), 0700) << folder.toStdString();
        // The lock file in the data base must be private like the other files.
        EXPECT_EQ(modeOf(home + QStringLiteral("/.local/share/.Tessaro.lock")), 0600);
        EXPECT_EQ(modeOf(home), 0755) << "a folder that was there changed its mode";
    }
    Folders::setDataBaseOverride(TestEnv::dataBase());
    Folders::setDocumentsBaseOverride(TestEnv::documentsBase());
}

} // namespace
