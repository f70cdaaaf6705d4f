// A symbolic link at any name the saves' stage keeps for itself, in the
// data or the documents folder: the next start and the next save name it
// and follow nothing through it. What it points to outside both folders
// stays byte for byte, nothing is made there, the link and everything in
// both folders stay as they were; once the user removes the link, the
// start goes on as before.
#include "common/FileNameCodec.h"
#include "common/WriterLock.h"
#include "core/start/StartRecovery.h"
#include "core/store/StagedFiles.h"
#include "support/core/CoreEnvironment.h"
#include "support/core/RawFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>
#include <unistd.h>

namespace {

using Entries = QMap<QByteArray, QByteArray>;

QString outside(const char* name = "") {
    return TestEnv::root() + "/venku/" + QString::fromUtf8(name);
}

// Where the link stands, in the data or documents folder, and the folder
// that is real on the way to it (a leftover hidden folder holding it; a
// subfolder of the user's, so that the earlier version's hidden folders
// are looked for).
struct Place {
    const char* name;
    const char* realFolder;
};

const Place kPlaces[] = {
    {".tessaro-save-stage", ""},
    {".tessaro-save-stage/Ab12Cd", ".tessaro-save-stage"},
    {".tessaro-save-stage/Ab12Cd/lock", ".tessaro-save-stage/Ab12Cd"},
    {".tessaro-save-stage/Ab12Cd/journal", ".tessaro-save-stage/Ab12Cd"},
    {".tessaro-save-stage/Ab12Cd/journal.new", ".tessaro-save-stage/Ab12Cd"},
    {".tessaro-save-stage/Ab12Cd/manifest", ".tessaro-save-stage/Ab12Cd"},
    {".tessaro-save-stage/Ab12Cd/0", ".tessaro-save-stage/Ab12Cd"},
    {".tessaro-save-stage/Ab12Cd/0.old", ".tessaro-save-stage/Ab12Cd"},
    {".tessaro-save-Ef34Gh", "Scans"},
    {".tessaro-save-Ef34Gh/lock", ".tessaro-save-Ef34Gh"},
    {".tessaro-save-Ef34Gh/manifest", ".tessaro-save-Ef34Gh"},
    {".tessaro-save-Ef34Gh/3", ".tessaro-save-Ef34Gh"},
    {".tessaro-save-Ef34Gh/3.old", ".tessaro-save-Ef34Gh"},
};

// What the link points to: a folder laid out as a stage with a leftover
// save in it, a file that reads as a whole manifest deleting a file
// outside, or nothing yet.
const char* const kTargets[] = {"slozka", "soubor", "nic"};

// The next start, or the next save (over both folders); the failure it met.
enum class Next { Start, Save };

std::optional<Failure> runNext(Next next) {
    if (next == Next::Start) {
        const StartRecovery::Report report = StartRecovery::run();
        EXPECT_TRUE(report.ran);
        return report.unsaved;
    }
    StagedFiles staged;
    for (const QString& path :
         {TestEnv::documentsFolder() + "Jan_Majitel.maj", TestEnv::dataFolder() + "Jan_Telefon.ext"})
        if (const Status written = staged.write(path, "nový"); !written)
            return written.failure();
    if (const Status committed = staged.commit(); !committed)
        return committed.failure();
    return std::nullopt;
}

class StageLinkTest : public CoreTest, public ::testing::WithParamInterface<Next> {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        WriterLock::setWaitMs(100);
        for (const QString& folder : {TestEnv::dataFolder(), TestEnv::documentsFolder()}) {
            QDir().mkpath(folder);
            writeFileBytes(folder + "Jan_Telefon.ext", "starý");
        }
        writeFileBytes(TestEnv::documentsFolder() + "Jan_Majitel.maj", "Jan");
        writeFileBytes(outside("slozka/Ab12Cd/0"), "cizí obsah");
        writeFileBytes(outside("slozka/Ab12Cd/journal"), "{}");
        writeFileBytes(outside("slozka/Ef34Gh/lock"), "");
        writeFileBytes(outside("slozka/keep.txt"), "keep");
        writeFileBytes(outside("obet.txt"), "oběť");
        writeFileBytes(outside("soubor"), "tessaro-save 1\nD " +
                                              QFile::encodeName(outside("obet.txt")).toPercentEncoding() +
                                              "\nend\n");
    }
    void TearDown() override {
        WriterLock::setWaitMs(0);
        CoreTest::TearDown();
    }

    static Entries everything() {
        Entries all;
        for (const QString& folder : {TestEnv::dataFolder(), TestEnv::documentsFolder(), outside()}) {
            const QByteArray base = FileNameCodec::encode(folder);
            const Entries entries = rawEntries(base);
            for (auto it = entries.begin(); it != entries.end(); ++it)
                all.insert(base + it.key(), it.value());
        }
        return all;
    }
};

TEST_P(StageLinkTest, IsNamedAndNothingIsFollowedOrChanged) {
    const Next next = GetParam();
    for (const QString& parent : {TestEnv::dataFolder(), TestEnv::documentsFolder()})
        for (const Place& place : kPlaces)
            for (const char* target : kTargets) {
                const QString link = QDir::cleanPath(parent + QString::fromUtf8(place.name));
                SCOPED_TRACE(link.toStdString() + " -> " + target);
                QDir().mkpath(parent + QString::fromUtf8(place.realFolder));
                ASSERT_EQ(::symlink(QFile::encodeName(outside(target)).constData(),
                                    QFile::encodeName(link).constData()),
                          0);
                const Entries before = everything();

                const std::optional<Failure> failed = runNext(next);
                ASSERT_TRUE(failed) << "went on past the link";
                EXPECT_TRUE(failed->is(StagedFiles::LinkInStage)) << failed->message().toStdString();
                EXPECT_EQ(QDir::cleanPath(failed->path()), link);
                EXPECT_TRUE(failed->message().contains(link)) << failed->message().toStdString();
                EXPECT_TRUE(everything() == before) << "something changed";

                // Once the link is gone, the start goes on as before.
                ASSERT_EQ(::unlink(QFile::encodeName(link).constData()), 0);
                const std::optional<Failure> again = runNext(Next::Start);
                EXPECT_FALSE(again) << again->message().toStdString();
                Entries left = before;
                left.remove(QFile::encodeName(link));
                for (auto it = left.begin(); it != left.end();)
                    it = it.key().contains("/.tessaro-save-") ? left.erase(it) : std::next(it);
                EXPECT_TRUE(everything() == left) << "a leftover stayed, or something else went";
                QDir(parent + QStringLiteral("Scans")).removeRecursively();
            }
}

INSTANTIATE_TEST_SUITE_P(Next, StageLinkTest, ::testing::Values(Next::Start, Next::Save),
                         [](const auto& info) { return info.param == Next::Start ? "Start" : "Save"; });

} // namespace
