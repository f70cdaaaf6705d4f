#include "app/HttpDownload.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace {

int g_timeout = HttpDownload::kTransferTimeout;
int g_deadline = 0; // 0: each kind's own deadline

bool isLoopback(const QUrl& url) {
    const QString host = url.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

} // namespace

HttpDownload::HttpDownload(QObject* parent)
    : QObject(parent), m_manager(new QNetworkAccessManager(this)), m_deadline(new QTimer(this)) {
    m_deadline->setSingleShot(true);
    connect(m_deadline, &QTimer::timeout, this, [this] {
        if (m_reply)
            fail();
    });
}

HttpDownload::~HttpDownload() {
    // An unfinished download leaves nothing: the save file discards itself
    // and the manager takes its replies along.
    if (m_reply)
        m_reply->disconnect(this);
}

void HttpDownload::setTransferTimeout(int milliseconds) {
    g_timeout = milliseconds > 0 ? milliseconds : kTransferTimeout;
}

void HttpDownload::setDeadline(int milliseconds) {
    g_deadline = milliseconds > 0 ? milliseconds : 0;
}

bool HttpDownload::isRunning() const {
    return m_reply != nullptr;
}

QNetworkReply* HttpDownload::start(const QUrl& url, int deadline) {
    abort();
    m_failed = false;
    m_text.clear();
    m_peakHeld = 0;
    m_received = 0;
    m_total = -1;
    if (isLoopback(url)) {
        m_manager->setProxy(QNetworkProxy::NoProxy);
    } else {
        const QList<QNetworkProxy> proxies =
            QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(url));
        m_manager->setProxy(proxies.isEmpty() ? QNetworkProxy(QNetworkProxy::NoProxy) : proxies.first());
    }
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArrayLiteral("Tessaro"));
    request.setRawHeader("Accept", "*/*");
    // Identity keeps Content-Length the count of the bytes that are saved.
    request.setRawHeader("Accept-Encoding", "identity");
    request.setRawHeader("Cache-Control", "no-cache");
    request.setRawHeader("Pragma", "no-cache");
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    // The transfer timeout restarts with every byte; the deadline does not.
    request.setTransferTimeout(g_timeout);
    m_reply = m_manager->get(request);
    // Set before the request starts: the connection then stops reading
    // while this much waits in the reply, instead of queueing all a fast
    // server sends.
    m_reply->setReadBufferSize(kReadBufferSize);
    m_deadline->start(g_deadline > 0 ? g_deadline : deadline);
    return m_reply;
}

bool HttpDownload::statusIsSuccess() const {
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    return status.isValid() && status.toInt() >= 200 && status.toInt() < 300;
}

void HttpDownload::noteHeld() {
    m_peakHeld = std::max(m_peakHeld, m_text.size() + m_reply->bytesAvailable());
}

void HttpDownload::fetchText(const QUrl& url) {
    QNetworkReply* reply = start(url, kTextDeadline);
    connect(reply, &QNetworkReply::readyRead, this, &HttpDownload::textReadyRead);
    connect(reply, &QNetworkReply::finished, this, &HttpDownload::textFinished);
}

void HttpDownload::textReadyRead() {
    if (m_failed || !m_reply)
        return;
    noteHeld();
    // Never more than one byte beyond the limit is kept: that byte tells
    // an oversized body.
    m_text += m_reply->read(kMaxTextSize + 1 - m_text.size());
    if (m_text.size() > kMaxTextSize)
        fail();
}

void HttpDownload::textFinished() {
    if (m_failed || !m_reply)
        return;
    if (m_reply->error() != QNetworkReply::NoError || !statusIsSuccess()) {
        fail();
        return;
    }
    if (m_reply->bytesAvailable() > 0)
        textReadyRead();
    if (m_failed)
        return;
    if (m_text.isEmpty()) {
        fail();
        return;
    }
    m_deadline->stop();
    m_reply->deleteLater();
    m_reply.clear();
    emit doneString(std::exchange(m_text, QByteArray()));
}

void HttpDownload::fetchFile(const QUrl& url, const QString& fileName) {
    QNetworkReply* reply = start(url, kFileDeadline);
    m_fileName = fileName;
    m_file = std::make_unique<QSaveFile>(fileName);
    m_file->setDirectWriteFallback(false);
    // Unbuffered: a short write on a full disk shows in write()'s count
    // instead of vanishing in a buffer that commit() does not check.
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        // Reported from the event loop, like every other outcome.
        m_failed = true;
        m_file.reset();
        abort();
        QMetaObject::invokeMethod(this, &HttpDownload::error, Qt::QueuedConnection);
        return;
    }
    connect(reply, &QNetworkReply::readyRead, this, &HttpDownload::fileReadyRead);
    connect(reply, &QNetworkReply::finished, this, &HttpDownload::fileFinished);
}

void HttpDownload::fileReadyRead() {
    if (m_failed || !m_reply)
        return;
    if (m_total < 0) {
        if (!statusIsSuccess()) {
            fail();
            return;
        }
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid()) {
            m_total = length.toLongLong();
            if (m_total <= 0 || m_total > kMaxFileSize) {
                fail();
                return;
            }
        } else if (m_reply->rawHeader("Transfer-Encoding").trimmed().toLower().endsWith("chunked")) {
            // Chunked coding marks its own end, so the size need not be
            // announced; the cap still holds.
            m_total = 0;
        } else {
            fail();
            return;
        }
    }
    noteHeld();
    const QByteArray block = m_reply->readAll();
    m_received += block.size();
    const qint64 limit = m_total > 0 ? m_total : kMaxFileSize;
    if (m_received > limit || m_file->write(block) != block.size()) {
        fail();
        return;
    }
    emit progress(m_total, m_received);
}

void HttpDownload::fileFinished() {
    if (m_failed || !m_reply)
        return;
    if (m_reply->bytesAvailable() > 0)
        fileReadyRead();
    if (m_failed)
        return;
    // An empty setup is no download either.
    const bool complete = m_total > 0 ? m_received == m_total : m_total == 0 && m_received > 0;
    if (m_reply->error() != QNetworkReply::NoError || !statusIsSuccess() || !complete || !m_file->flush() ||
        m_file->error() != QFileDevice::NoError || !m_file->commit()) {
        fail();
        return;
    }
    m_deadline->stop();
    m_file.reset();
    m_reply->deleteLater();
    m_reply.clear();
    emit doneFile(m_fileName, m_received);
}

void HttpDownload::abort() {
    m_deadline->stop();
    if (m_reply) {
        // Possibly inside one of the reply's own signals: end it from the
        // event loop, where aborting is safe.
        QNetworkReply* reply = m_reply;
        reply->disconnect(this);
        m_reply.clear();
        // What waits in the reply until it is gone counts as held too.
        const QPointer<HttpDownload> self(this);
        QMetaObject::invokeMethod(
            reply,
            [reply, self] {
                if (self)
                    self->m_peakHeld = std::max(self->m_peakHeld, reply->bytesAvailable());
                reply->abort();
                reply->deleteLater();
            },
            Qt::QueuedConnection);
    }
    if (m_file) {
        m_file->cancelWriting();
        m_file.reset();
    }
}

void HttpDownload::fail() {
    if (m_failed)
        return;
    m_failed = true;
    abort();
    emit error();
}
