#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QSaveFile;

// One HTTP GET at a time, either as text or into a file, bypassing every
// cache. Every outcome arrives as exactly one signal on the thread that
// started the fetch: doneString or doneFile on success, error otherwise.
// A response whose status is not 2xx, a transfer that stalls longer than
// the transfer timeout, a file download without Content-Length or with
// fewer or more bytes than it announced, and a file that cannot be
// written are all errors; a failed file download leaves no file behind.
class HttpDownload : public QObject {
    Q_OBJECT
public:
    explicit HttpDownload(QObject* parent = nullptr);
    ~HttpDownload() override;

    // The body as text (at most kMaxTextSize bytes, at least one byte).
    void fetchText(const QUrl& url);
    // The body into fileName, replacing an existing file only on success.
    void fetchFile(const QUrl& url, const QString& fileName);
    bool isRunning() const;
    void abort();

    static constexpr qint64 kMaxTextSize = 4096;

    // The address a request for url goes to.
    static QUrl target(const QUrl& url);
    // Tests send every request to this server (scheme, host and port), the
    // path kept; an empty URL restores the addresses as given.
    static void setServerOverride(const QUrl& server);
    // Milliseconds without progress after which a transfer fails; 0
    // restores the default.
    static void setTransferTimeout(int milliseconds);

signals:
    void doneString(const QByteArray& result);
    void progress(qint64 totalSize, qint64 readed);
    void doneFile(const QString& fileName, qint64 fileSize);
    void error();

private:
    QNetworkReply* start(const QUrl& url);
    bool statusIsSuccess() const;
    void textFinished();
    void fileReadyRead();
    void fileFinished();
    void fail();

    QNetworkAccessManager* m_manager;
    QPointer<QNetworkReply> m_reply;
    std::unique_ptr<QSaveFile> m_file;
    QString m_fileName;
    qint64 m_received = 0;
    qint64 m_total = -1;
    bool m_failed = false;
};
