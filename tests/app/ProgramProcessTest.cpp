// Runs the built Tessaro program. Its windows are driven from outside
// through Qt's VNC platform plugin: the program draws into a VNC framebuffer
// and takes keys from a VNC client, which this test is; nothing in the
// program knows it is tested.
#include "AppTest.h"

#include "core/start/StartPassword.h"
#include "support/core/ListeningPort.h"
#include "support/core/RawFiles.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTcpSocket>
#include <QtEndian>
#include <sys/stat.h>

namespace {

constexpr quint32 kEscape = 0xff1b;
constexpr quint32 kReturn = 0xff0d;
constexpr quint32 kTab = 0xff09;
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;

// A minimal RFB (VNC protocol 3.3) client: the keyboard and a look at the
// screen.
class VncClient {
public:
    // Connects once the program listens, and completes the handshake.
    bool connect(quint16 port, QProcess& program) {
        const QDeadlineTimer deadline(30000);
        while (!deadline.hasExpired() && program.state() == QProcess::Running) {
            m_socket.connectToHost(QStringLiteral("127.0.0.1"), port);
            if (m_socket.waitForConnected(500))
                return handshake();
            m_socket.abort();
            program.waitForFinished(100);
        }
        return false;
    }

    void press(quint32 keysym) {
        for (const char down : {char(1), char(0)}) {
            QByteArray event(8, '\0');
            event[0] = 4; // KeyEvent
            event[1] = down;
            qToBigEndian(keysym, event.data() + 4);
            m_socket.write(event);
        }
        m_socket.flush();
    }

    void type(const QByteArray& latin1) {
        for (const char c : latin1)
            press(quint32(quint8(c)));
    }

    // Waits until anything but the black background is on the screen: a
    // window of the program has been drawn.
    bool waitForWindow(QProcess& program) {
        return waitForScreen(program, [](const QByteArray& pixels) {
            for (qsizetype p = 0; p + 3 < pixels.size(); p += 4)
                if ((pixels.at(p) | pixels.at(p + 1) | pixels.at(p + 2)) != 0)
                    return true;
            return false;
        });
    }

    // Waits until the screen differs from what it showed before.
    bool waitForChange(QProcess& program, const QByteArray& before) {
        return waitForScreen(program, [&](const QByteArray& pixels) { return pixels != before; });
    }

    QByteArray screen() {
        QByteArray request(10, '\0');
        request[0] = 3; // FramebufferUpdateRequest, not incremental
        qToBigEndian<quint16>(kScreenWidth, request.data() + 6);
        qToBigEndian<quint16>(kScreenHeight, request.data() + 8);
        m_socket.write(request);
        const QByteArray header = read(4);
        if (header.size() != 4 || header.at(0) != 0)
            return QByteArray();
        QByteArray pixels;
        const int rects = qFromBigEndian<quint16>(header.constData() + 2);
        for (int i = 0; i < rects; ++i) {
            const QByteArray rect = read(12);
            if (rect.size() != 12)
                return QByteArray();
            const qsizetype size = qsizetype(qFromBigEndian<quint16>(rect.constData() + 4)) *
                                   qFromBigEndian<quint16>(rect.constData() + 6) * 4;
            pixels += rect + read(size);
        }
        return pixels;
    }

private:
    QByteArray read(qsizetype size) {
        QByteArray bytes;
        const QDeadlineTimer deadline(10000);
        while (bytes.size() < size && !deadline.hasExpired()) {
            if (m_socket.bytesAvailable() == 0 && !m_socket.waitForReadyRead(200))
                continue;
            bytes += m_socket.read(size - bytes.size());
        }
        return bytes;
    }

    bool handshake() {
        if (!read(12).startsWith("RFB 003."))
            return false;
        m_socket.write("RFB 003.003\n");
        // Security type 1: none.
        if (qFromBigEndian<quint32>(read(4).constData()) != 1)
            return false;
        m_socket.write(QByteArray(1, '\1')); // shared session
        const QByteArray init = read(24);
        if (init.size() != 24)
            return false;
        read(qFromBigEndian<quint32>(init.constData() + 20)); // desktop name
        // Pixels as 32-bit true colour, raw encoding.
        QByteArray format(20, '\0');
        format[4] = 32;
        format[5] = 24;
        format[7] = 1;
        for (int channel = 0; channel < 3; ++channel)
            qToBigEndian<quint16>(255, format.data() + 8 + 2 * channel);
        format[14] = 16;
        format[15] = 8;
        format[16] = 0;
        m_socket.write(format);
        const char encodings[] = {2, 0, 0, 1, 0, 0, 0, 0};
        m_socket.write(encodings, sizeof(encodings));
        return true;
    }

    template <typename Shown> bool waitForScreen(QProcess& program, Shown shown) {
        const QDeadlineTimer deadline(60000);
        while (!deadline.hasExpired() && program.state() == QProcess::Running) {
            const QByteArray pixels = screen();
            if (!pixels.isEmpty() && shown(pixels))
                return true;
            program.waitForFinished(100);
        }
        return false;
    }

    QTcpSocket m_socket;
};

class ProgramProcessTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        m_binary = QStringLiteral(TESSARO_BIN_DIR "/Tessaro");
        ASSERT_TRUE(QFileInfo(m_binary).isExecutable()) << "build the Tessaro program first";
        // One stored owner, so the main window's creation shows no notice.
        writeFileBytes(TestEnv::documentsFolder() + QStringLiteral("Jan_Majitel.maj"), "Jan");
    }
    void TearDown() override {
        if (m_program.state() != QProcess::NotRunning) {
            m_program.kill();
            m_program.waitForFinished();
        }
        AppTest::TearDown();
    }
    // Starts the program on the VNC platform with this test's home, data and
    // documents folders, and waits for its first window.
    void start() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                           QStringLiteral("vnc:size=%1x%2:port=0").arg(kScreenWidth).arg(kScreenHeight));
        m_program.setProcessEnvironment(environment);
        m_program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_program.start(m_binary, {});
        ASSERT_TRUE(m_program.waitForStarted());
        const quint16 port = waitForListeningPort(m_program);
        ASSERT_NE(port, 0) << "the program's VNC server did not listen";
        ASSERT_TRUE(m_vnc.connect(port, m_program));
        ASSERT_TRUE(m_vnc.waitForWindow(m_program));
    }
    // Whether the program still runs its windows: Tab moves the focus, which
    // the screen shows, and that needs the event loop to go on.
    bool keepsRunning() {
        const QByteArray before = m_vnc.screen();
        m_vnc.press(kTab);
        return m_vnc.waitForChange(m_program, before);
    }

    QString m_binary;
    QProcess m_program;
    VncClient m_vnc;
};

TEST_F(ProgramProcessTest, RefusedPasswordPromptEndsTheProgram) {
    writeFileBytes(StartPassword::path(), StartPassword::hashedForm("heslo"));
    ASSERT_NO_FATAL_FAILURE(start());
    // The first window is the prompt; Esc refuses it.
    m_vnc.press(kEscape);
    ASSERT_TRUE(m_program.waitForFinished(30000)) << "the program did not end";
    EXPECT_EQ(m_program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_program.exitCode(), 0);
    // The first-run language step ran before the prompt; the password stays.
    EXPECT_TRUE(QFileInfo::exists(settingsPath()));
    EXPECT_TRUE(StartPassword::isSet());
}

TEST_F(ProgramProcessTest, AcceptedPasswordLeavesTheProgramRunning) {
    writeFileBytes(StartPassword::path(), StartPassword::hashedForm("heslo"));
    ASSERT_NO_FATAL_FAILURE(start());
    m_vnc.type("heslo");
    m_vnc.press(kReturn);
    EXPECT_TRUE(keepsRunning());
    // Esc now reaches the start window, not the prompt.
    m_vnc.press(kEscape);
    EXPECT_TRUE(keepsRunning());
}

TEST_F(ProgramProcessTest, WithoutAPasswordEscapeDoesNotEndTheProgram) {
    ASSERT_NO_FATAL_FAILURE(start());
    m_vnc.press(kEscape);
    EXPECT_TRUE(keepsRunning());
}

// Started under a umask that takes nothing away, the program makes nothing
// in the home that others may write: neither its own files and folders nor
// what Qt makes with its own modes (the file dialog keeps its state in
// ~/.config/QtProject.conf).
TEST_F(ProgramProcessTest, NothingItMakesInTheHomeIsWritableByOthersWhateverTheUmask) {
    const QByteArray home = QFile::encodeName(TestEnv::home());
    const QMap<QByteArray, QByteArray> before = rawEntries(home);
    m_program.setChildProcessModifier([] { ::umask(0); });
    ASSERT_NO_FATAL_FAILURE(start());
    // The owner selection's file dialog, opened and cancelled.
    const QByteArray startWindow = m_vnc.screen();
    m_vnc.press(kReturn);
    ASSERT_TRUE(m_vnc.waitForChange(m_program, startWindow)) << "no file dialog";
    m_vnc.press(kEscape);
    const QString qtSettings = TestEnv::home() + QStringLiteral("/.config/QtProject.conf");
    const QDeadlineTimer deadline(30000);
    while (!QFileInfo::exists(qtSettings) && !deadline.hasExpired() && m_program.state() == QProcess::Running)
        m_program.waitForFinished(100);
    ASSERT_TRUE(QFileInfo::exists(qtSettings)) << "Qt wrote no settings: nothing of Qt's to check";
    // Anything Qt writes to it is written once the dialog is gone.
    EXPECT_TRUE(keepsRunning());
    m_program.kill();
    m_program.waitForFinished();
    int made = 0;
    for (const QByteArray& path : rawEntries(home).keys()) {
        if (before.contains(path))
            continue;
        ++made;
        struct stat st;
        ASSERT_EQ(::lstat((home + '/' + path).constData(), &st), 0);
        if (S_ISLNK(st.st_mode))
            continue;
        EXPECT_EQ(st.st_mode & (S_IWGRP | S_IWOTH), 0u)
            << path.constData() << " mode " << std::oct << (st.st_mode & 07777);
    }
    EXPECT_GT(made, 0);
}

} // namespace
