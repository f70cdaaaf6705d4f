#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>

class QTcpServer;
class QTcpSocket;

// What the server answers for one path.
struct HttpAnswer {
    int status = 200;
    QByteArray body;
    bool contentLength = true;  // send a Content-Length header
    qint64 declaredLength = -1; // Content-Length other than the body's size
    bool stall = false;         // accept the request and never answer
    bool chunked = false;       // chunked transfer coding instead of Content-Length
    bool cutChunks = false;     // close before the last (empty) chunk
    int trickleMs = 0;          // send the body one byte per this many milliseconds
    bool endless = false;       // repeat the body without end, as fast as the client takes it
    QByteArray location = {};   // a Location header (with a 3xx status: a redirect)
};

// A small HTTP server on 127.0.0.1 for the update check's tests: one answer
// per path (404 for any other), every connection closed after its answer.
class LocalHttpServer : public QObject {
    Q_OBJECT
public:
    LocalHttpServer();
    ~LocalHttpServer() override;

    // "http://127.0.0.1:<port>".
    QUrl url() const;
    void answer(const QByteArray& path, const HttpAnswer& answer);
    // The head of every request received, in order.
    const QList<QByteArray>& requests() const { return m_requests; }
    // The paths requested, in order.
    QList<QByteArray> paths() const;
    // Stops listening; later connections are refused.
    void close();
    // Body bytes written so far by endless answers.
    qint64 endlessSent() const { return m_endlessSent; }

private:
    void accept();
    void serve(QTcpSocket* socket);
    void trickle(QTcpSocket* socket, const QByteArray& rest, int intervalMs);
    void pour(QTcpSocket* socket, const QByteArray& piece);

    QTcpServer* m_server;
    quint16 m_port = 0;
    QHash<QByteArray, HttpAnswer> m_answers;
    QList<QByteArray> m_requests;
    QHash<QTcpSocket*, QByteArray> m_pending;
    qint64 m_endlessSent = 0;
};
