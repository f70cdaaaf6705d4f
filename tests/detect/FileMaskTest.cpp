// Whatever umask the utility is started with, nothing it creates is
// writable by the group or others, and no stricter mask is loosened.
#include "DetectTest.h"
#include "support/Controls.h"

#include "detect/platform/FileMask.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <sys/stat.h>

using namespace detect;

namespace {

struct MaskCase {
    mode_t started;
    mode_t kept;
};

// Each changes the mask, so a test can tell when the program has set it.
const MaskCase kMasks[] = {{000, 022}, {002, 022}, {070, 072}, {0257, 0277}};

std::string octal(mode_t mode) {
    return QString::number(mode, 8).toStdString();
}

// The process's umask as the kernel reports it; -1 when unknown.
int umaskOf(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("Umask:"))
            return line.mid(6).trimmed().toInt(nullptr, 8);
    return -1;
}

// Every file and folder below root that the group or others may write.
QStringList writableByOthers(const QString& root) {
    QStringList found;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat st {};
        if (::lstat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISLNK(st.st_mode) &&
            (st.st_mode & (S_IWGRP | S_IWOTH)))
            found << path + QStringLiteral(" ") + QString::number(st.st_mode & 07777, 8);
    }
    return found;
}

// Runs the test body under the given umask and puts the test's own back.
class UnderMask {
public:
    explicit UnderMask(mode_t mask) : m_previous(::umask(mask)) {}
    ~UnderMask() { ::umask(m_previous); }

private:
    mode_t m_previous;
};

} // namespace

class FileMaskTest : public DetectTest {};

TEST_F(FileMaskTest, AddsTheWriteBitsOfOthersAndKeepsTheRest) {
    for (const MaskCase& c : kMasks) {
        SCOPED_TRACE(octal(c.started));
        UnderMask mask(c.started);
        withholdWriteFromOthers();
        const mode_t now = ::umask(c.started);
        EXPECT_EQ(now, c.kept) << octal(now);
    }
}

// The hardware list written under what was umask 000 when the utility
// started: readable by all, writable by its owner alone.
TEST_F(FileMaskTest, TheHardwareListIsWritableByItsOwnerAlone) {
    UnderMask mask(000);
    withholdWriteFromOthers();
    Utility u(janNovak());
    clickAndFinish(u.hlavni, "BtnDetekovat");
    boxes().answer(QMessageBox::Ok);
    clickAndFinish(u.hlavni, "BtnExportovat");
    const QFileInfo list(workFolder() + QStringLiteral("/HWList_Jan Novák.det"));
    ASSERT_TRUE(list.exists());
    EXPECT_EQ(list.permissions() & 0x7777, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                               QFile::ReadOther | QFile::ReadUser | QFile::WriteUser);
}

// The program itself, started under each mask: its process's umask as the
// kernel has it, and whatever it created meanwhile (Qt's folders and files
// under its home, XDG and runtime folders) writable by no one else.
TEST_F(FileMaskTest, TheProgramsProcessWithholdsWriteFromOthers) {
    const QString binary = QStringLiteral(TESSARO_BIN_DIR "/TessaroDetect");
    ASSERT_TRUE(QFileInfo(binary).isExecutable()) << "build TessaroDetect first";
    int run = 0;
    for (const MaskCase& c : kMasks) {
        SCOPED_TRACE(octal(c.started));
        const QString home = workFolder() + QStringLiteral("/run%1").arg(++run);
        const QString runtime = home + QStringLiteral("/runtime");
        ASSERT_TRUE(QDir().mkpath(runtime));
        ASSERT_TRUE(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(home);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const mode_t started = c.started;
        program.setChildProcessModifier([started] { ::umask(started); });
        program.start(binary, {});
        ASSERT_TRUE(program.waitForStarted());
        const qint64 pid = program.processId();
        // A bound against a hang only: the mask is set first thing.
        EXPECT_TRUE(QTest::qWaitFor([&] { return umaskOf(pid) == int(c.kept); }, 20000))
            << "umask " << octal(mode_t(umaskOf(pid)));
        // Let it draw its window and settle before it is ended.
        QTest::qWait(200);
        EXPECT_EQ(program.state(), QProcess::Running);
        program.kill();
        program.waitForFinished();
        EXPECT_EQ(writableByOthers(home), QStringList());
    }
}
