/*
 * Times how long a program takes to draw its first window by running it on Qt's VNC platform and
 * reading its framebuffer through a minimal RFB client. msToFirstWindow starts the process on a
 * kWidth by kHeight screen, gets its listening port from waitForListeningPort, and connects a
 * Screen. It then asks for framebuffer updates until one carries a non-black pixel. The clock
 * starts just before the process does, so launch, the handshake and the polling all fall inside
 * the measured time.
 */
#include "WindowTimer.h"

#include "support/core/ListeningPort.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QTcpSocket>
#include <QtEndian>

namespace {

// The same size goes to the VNC platform and into every update request, so each request covers the
// whole screen.
constexpr int kWidth = 800;
constexpr int kHeight = 640;

// Just enough of RFB 3.3 to watch the screen.
class Screen {
public:
    // Runs the RFB 3.3 handshake in strict order. First the 12-byte server version and the
    // client's version reply. Then a 4-byte security type, which must be 1, and the shared flag.
    // Last the 24-byte server init, whose final four bytes give the length of the desktop name,
    // which is read and dropped.
    bool connect(quint16 port) {
        m_socket.connectToHost(QStringLiteral("127.0.0.1"), port);
        if (!m_socket.waitForConnected(5000) || !read(12).startsWith("RFB 003."))
            return false;
        m_socket.write("RFB 003.003\n");
        if (qFromBigEndian<quint32>(read(4).constData()) != 1) // no security
            return false;
        m_socket.write(QByteArray(1, '\1'));
        const QByteArray init = read(24);
        if (init.size() != 24)
            return false;
        read(qFromBigEndian<quint32>(init.constData() + 20));
        // SetPixelFormat, type 0: 32 bits per pixel, depth 24, little-endian, true colour, each
        // channel's maximum 255, red shift 16, green shift 8, blue shift 0.
        QByteArray format(20, '\0'); // 32-bit true colour
        format[4] = 32;
        format[5] = 24;
        format[7] = 1;
        for (int channel = 0; channel < 3; ++channel)
            qToBigEndian<quint16>(255, format.data() + 8 + 2 * channel);
        format[14] = 16;
        format[15] = 8;
        m_socket.write(format);
        // SetEncodings, type 2, with a single encoding 0 (Raw), so every rectangle arrives as
        // plain pixels the scan below can read.
        const char raw[] = {2, 0, 0, 1, 0, 0, 0, 0};
        m_socket.write(raw, sizeof(raw));
        return true;
    }

    // The next update; incremental ones arrive only when the screen changed.
    bool anythingDrawn(bool incremental) {
        // FramebufferUpdateRequest, type 3: the incremental flag, x and y left at 0, then the full
        // width and height.
        QByteArray request(10, '\0');
        request[0] = 3;
        request[1] = incremental ? 1 : 0;
        qToBigEndian<quint16>(kWidth, request.data() + 6);
        qToBigEndian<quint16>(kHeight, request.data() + 8);
        m_socket.write(request);
        // The reply header holds the type, padding and a rectangle count. A short read, from a
        // timeout or a closed socket, counts as nothing drawn.
        const QByteArray header = read(4);
        if (header.size() != 4)
            return false;
        bool drawn = false;
        for (int i = 0, rects = qFromBigEndian<quint16>(header.constData() + 2); i < rects; ++i) {
            const QByteArray rect = read(12);
            // Each rectangle is a 12-byte header followed by width × height × 4 pixel bytes; a 10
            // by 2 rectangle brings 80 bytes. Every rectangle is read in full even after a drawn
            // pixel is found, which keeps the stream aligned for the next update.
            const QByteArray pixels = read(qsizetype(qFromBigEndian<quint16>(rect.constData() + 4)) *
                                           qFromBigEndian<quint16>(rect.constData() + 6) * 4);
            // With the format set in connect, a pixel's bytes are blue, green, red and one unused
            // byte. Any non-zero colour byte counts as drawn.
            for (qsizetype p = 0; !drawn && p + 3 < pixels.size(); p += 4)
                drawn = (pixels.at(p) | pixels.at(p + 1) | pixels.at(p + 2)) != 0;
        }
        return drawn;
    }

private:
    // Collects up to size bytes within 30 seconds, waiting in 100 ms slices so the deadline is
    // checked regularly. On timeout it returns what it has, so a short result signals failure.
    QByteArray read(qsizetype size) {
        QByteArray bytes;
        const QDeadlineTimer deadline(30000);
        while (bytes.size() < size && !deadline.hasExpired()) {
            if (m_socket.bytesAvailable() == 0 && !m_socket.waitForReadyRead(100))
                continue;
            bytes += m_socket.read(size - bytes.size());
        }
        return bytes;
    }

    QTcpSocket m_socket;
};

} // namespace

double msToFirstWindow(const QString& program, const QStringList& arguments, const QString& workingFolder) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The port is left to the platform, so it has to be discovered after the start.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                       QStringLiteral("vnc:size=%1x%2:port=0").arg(kWidth).arg(kHeight));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(workingFolder);
    // The program's output is discarded; only its screen is observed.
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    double ms = -1;
    if (process.waitForStarted()) {
        // One 30-second budget covers both waiting for the port and all the polling after
        // connecting.
        const QDeadlineTimer deadline(30000);
        const quint16 port = waitForListeningPort(process);
        Screen screen;
        if (port && screen.connect(port)) {
            // The first request is non-incremental, so a window already drawn at connection time
            // is seen at once. Later requests return only when the screen changes.
            bool drawn = screen.anythingDrawn(false);
            // Polling stops at a drawn pixel, at the deadline, or when the program exits.
            while (!drawn && !deadline.hasExpired() && process.state() == QProcess::Running)
                drawn = screen.anythingDrawn(true);
            if (drawn)
                ms = clock.nsecsElapsed() / 1e6;
        }
    }
    // The program is killed in every case, success included, so consecutive runs never overlap.
    process.kill();
    process.waitForFinished();
    return ms;
}
