/*
 * Serves fixed HTTP answers on a loopback port that the system picks. The constructor starts
 * listening, and accept adopts each new socket and sends its readyRead to serve. serve gathers
 * bytes per socket in m_pending until the blank line that ends the request head, records that head
 * and looks up the answer by the request line's second space-separated token. It then writes
 * headers and body in one go, one byte per timer tick through trickle, or without end through
 * pour, which bytesWritten drives. A socket is deleted later once it disconnects.
 */
#include "LocalHttpServer.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

LocalHttpServer::LocalHttpServer() : m_server(new QTcpServer(this)) {
    // Port 0 lets the system choose a free port, so m_port is read only after listen and url
    // reports the real one.
    m_server->listen(QHostAddress::LocalHost, 0);
    m_port = m_server->serverPort();
    connect(m_server, &QTcpServer::newConnection, this, &LocalHttpServer::accept);
}

LocalHttpServer::~LocalHttpServer() = default;

QUrl LocalHttpServer::url() const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_port));
}

void LocalHttpServer::answer(const QByteArray& path, const HttpAnswer& answer) {
    m_answers.insert(path, answer);
}

QList<QByteArray> LocalHttpServer::paths() const {
    QList<QByteArray> paths;
    // The path is the second token of the request line: "GET /update.txt HTTP/1.1" gives
    // "/update.txt", and a head with no space gives an empty array.
    for (const QByteArray& head : m_requests)
        paths.append(head.split(' ').value(1));
    return paths;
}

void LocalHttpServer::close() {
    m_server->close();
}

void LocalHttpServer::accept() {
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        // With the server as parent, a socket also goes when the server goes, not only through
        // deleteLater on disconnect.
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void LocalHttpServer::serve(QTcpSocket* socket) {
    // operator[] makes an empty buffer on the first read, so a head split over several reads is
    // joined here.
    QByteArray& received = m_pending[socket];
    received += socket->readAll();
    const qsizetype end = received.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    // The head is copied out before the entry is removed, because received refers into the hash;
    // any body bytes after the blank line are ignored.
    const QByteArray head = received.left(end);
    m_pending.remove(socket);
    m_requests.append(head);
    const QByteArray path = head.split(' ').value(1);
    // An unregistered path gets a 404 with a small HTML body.
    const HttpAnswer answer =
        m_answers.value(path, HttpAnswer{404, QByteArrayLiteral("<html><body>Not Found</body></html>")});
    // A stalled request is still recorded, but the socket stays open and gets no reply.
    if (answer.stall)
        return;
    // Only 200 is labelled "OK"; any other status reads "Error", for example "HTTP/1.1 302 Error".
    QByteArray response = "HTTP/1.1 " + QByteArray::number(answer.status) +
                          (answer.status == 200 ? " OK" : " Error") + "\r\nContent-Type: text/plain\r\n";
    if (!answer.location.isEmpty())
        response += "Location: " + answer.location + "\r\n";
    QByteArray body = answer.body;
    if (answer.chunked) {
        response += "Transfer-Encoding: chunked\r\n";
        QByteArray chunks;
        // Chunks are 1000 bytes with the size in hex, so a 2500-byte body gives "3e8", "3e8",
        // "1f4"; an empty body gives only the terminator.
        for (qsizetype at = 0; at < answer.body.size(); at += 1000) {
            const QByteArray piece = answer.body.mid(at, 1000);
            chunks += QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
        }
        if (!answer.cutChunks)
            chunks += "0\r\n\r\n";
        body = chunks;
    } else if (answer.contentLength) {
        response +=
            "Content-Length: " +
            QByteArray::number(answer.declaredLength >= 0 ? answer.declaredLength : answer.body.size()) +
            "\r\n";
    }
    response += "Connection: close\r\n\r\n";
    if (answer.endless) {
        socket->write(response);
        // The piece repeats the body to about 64 KiB: a 10-byte body is repeated 6553 times,
        // giving 65530 bytes.
        const QByteArray piece = body.repeated(qMax<qsizetype>(1, 65536 / qMax<qsizetype>(1, body.size())));
        // Each bytesWritten calls pour again, which keeps the socket's buffer filled for as long
        // as the client reads.
        connect(socket, &QTcpSocket::bytesWritten, this, [this, socket, piece] { pour(socket, piece); });
        pour(socket, piece);
        return;
    }
    if (answer.trickleMs > 0) {
        socket->write(response);
        trickle(socket, body, answer.trickleMs);
        return;
    }
    // disconnectFromHost closes only after the pending bytes are written, so the whole response
    // still arrives.
    socket->write(response + body);
    socket->disconnectFromHost();
}

void LocalHttpServer::trickle(QTcpSocket* socket, const QByteArray& rest, int intervalMs) {
    // The recursion ends when no byte is left, and the connection is then closed.
    if (rest.isEmpty()) {
        socket->disconnectFromHost();
        return;
    }
    // The QPointer makes a timer that fires after the socket was deleted do nothing.
    QPointer<QTcpSocket> guarded(socket);
    QTimer::singleShot(intervalMs, this, [this, guarded, rest, intervalMs] {
        if (!guarded || guarded->state() != QAbstractSocket::ConnectedState)
            return;
        // One byte per tick: a 5-byte body at 100 ms ends after about half a second.
        guarded->write(rest.left(1));
        trickle(guarded, rest.mid(1), intervalMs);
    });
}

void LocalHttpServer::pour(QTcpSocket* socket, const QByteArray& piece) {
    // A little ahead of the client, never the whole of an endless body.
    while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 4 * piece.size()) {
        socket->write(piece);
        m_endlessSent += piece.size();
    }
}
