// Runs the built Tessaro program. Its windows are driven from outside
// through Qt's VNC platform plugin: the program draws into a VNC framebuffer
// and takes keys from a VNC client, which this test is; nothing in the
// program knows it is tested.
#include "AppTest.h"

#include "app/StartPassword.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QtEndian>

namespace {

constexpr quint32 kEscapeKeysym = 0xff1b;

// The keyboard of a minimal RFB (VNC protocol 3.3) client.
class VncKeyboard {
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
        return true;
    }

    QTcpSocket m_socket;
};

quint16 freePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::Any, 0);
    return probe.serverPort();
}

class ProgramProcessTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        m_binary = QStringLiteral(TESSARO_BIN_DIR "/Tessaro");
        ASSERT_TRUE(QFileInfo(m_binary).isExecutable()) << "build the Tessaro program first";
    }
    void TearDown() override {
        if (m_program.state() != QProcess::NotRunning) {
            m_program.kill();
            m_program.waitForFinished();
        }
        AppTest::TearDown();
    }
    // Starts the program on the VNC platform; the environment (home, data
    // and documents folders) is this test's.
    void start() {
        // One stored owner, so the main window's creation shows no notice.
        writeFileBytes(TestEnv::documentsFolder() + QStringLiteral("Jan_Majitel.maj"), "Jan");
        const quint16 port = freePort();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                           QStringLiteral("vnc:size=800x600:port=%1").arg(port));
        m_program.setProcessEnvironment(environment);
        m_program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_program.start(m_binary, {});
        ASSERT_TRUE(m_program.waitForStarted());
        ASSERT_TRUE(m_keyboard.connect(port, m_program));
    }

    QString m_binary;
    QProcess m_program;
    VncKeyboard m_keyboard;
};

TEST_F(ProgramProcessTest, RefusedPasswordPromptEndsTheProgram) {
    writeFileBytes(StartPassword::path(), StartPassword::hashedForm("heslo"));
    start();
    // Esc refuses the prompt. Keys sent before the prompt has the focus are
    // lost, so press until the program has ended.
    const QDeadlineTimer deadline(60000);
    while (m_program.state() == QProcess::Running && !deadline.hasExpired()) {
        m_keyboard.press(kEscapeKeysym);
        m_program.waitForFinished(250);
    }
    ASSERT_EQ(m_program.state(), QProcess::NotRunning) << "the program did not end";
    EXPECT_EQ(m_program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_program.exitCode(), 0);
    // The first-run language step ran before the prompt; the password stays.
    EXPECT_TRUE(QFileInfo::exists(settingsPath()));
    EXPECT_TRUE(StartPassword::isSet());
}

TEST_F(ProgramProcessTest, WithoutAPasswordEscapeDoesNotEndTheProgram) {
    start();
    for (int i = 0; i < 8; ++i) {
        m_keyboard.press(kEscapeKeysym);
        m_program.waitForFinished(100);
    }
    EXPECT_EQ(m_program.state(), QProcess::Running);
}

} // namespace
