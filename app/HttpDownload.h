#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QSaveFile;
class QTimer;

// One HTTP GET at a time, either as text or into a file, bypassing every
// cache. Every outcome arrives as exactly one signal on the thread that
// started the fetch: doneString or doneFile on success, error otherwise;
// abort() ends a transfer with no signal at all.
//
// Errors: a response whose status is not 2xx; a transfer that stalls longer
// than the transfer timeout, or that is not over by its overall deadline
// (a server trickling a byte now and then never ends it otherwise); a file
// download larger than kMaxFileSize, with fewer or more bytes than its
// Content-Length, or with neither a Content-Length nor chunked transfer
// coding (a body ended by closing the connection cannot be told from a cut
// one); and a file that cannot be written. A failed file download leaves no
// file behind.
//
// The body is taken in pieces as it arrives, and the reply buffers at most
// kReadBufferSize bytes before the connection waits for them to be taken:
// whatever a server sends, the bytes held stay within kMaxHeld.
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
    // Ends the transfer at once, without a signal; a file being written is
    // discarded.
    void abort();

    static constexpr qint64 kMaxTextSize = 4096;
    static constexpr qint64 kMaxFileSize = 256LL * 1024 * 1024;
    static constexpr qint64 kReadBufferSize = 64 * 1024;
    // The text kept so far, and what the reply holds besides; the
    // connection's own piece in flight can add one more buffer's worth.
    static constexpr qint64 kMaxHeld = kMaxTextSize + 2 * kReadBufferSize;
    static constexpr int kTransferTimeout = 30000;
    static constexpr int kTextDeadline = 30000;
    static constexpr int kFileDeadline = 15 * 60000;

    // Tests shorten the timeouts (milliseconds); 0 restores the default.
    static void setTransferTimeout(int milliseconds);
    static void setDeadline(int milliseconds);

    // The most body bytes held at once during the last transfer (taken from
    // the reply and not yet written, and still in the reply's buffer).
    qint64 peakHeld() const { return m_peakHeld; }

signals:
    // totalSize is 0 while the size is not known (chunked transfer).
    void doneString(const QByteArray& result);
    void progress(qint64 totalSize, qint64 readed);
    void doneFile(const QString& fileName, qint64 fileSize);
    void error();

private:
    QNetworkReply* start(const QUrl& url, int deadline);
    bool statusIsSuccess() const;
    void noteHeld();
    void textReadyRead();
    void textFinished();
    void fileReadyRead();
    void fileFinished();
    void fail();

    QNetworkAccessManager* m_manager;
    QTimer* m_deadline;
    QPointer<QNetworkReply> m_reply;
    std::unique_ptr<QSaveFile> m_file;
    QString m_fileName;
    QByteArray m_text;
    qint64 m_peakHeld = 0;
    qint64 m_received = 0;
    qint64 m_total = -1; // -1: headers not seen yet; 0: chunked
    bool m_failed = false;
};
