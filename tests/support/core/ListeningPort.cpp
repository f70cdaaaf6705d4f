/*
 * Finds a process's listening TCP port by matching the socket inodes among its open descriptors
 * against the inode column of its tcp and tcp6 tables in /proc. waitForListeningPort repeats that
 * until a port appears.
 */
#include "ListeningPort.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>

quint16 listeningPort(qint64 pid) {
    QSet<QByteArray> sockets;
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QFileInfo& fd : fds.entryInfoList(QDir::System | QDir::NoDotAndDotDot)) {
        const QString target = fd.symLinkTarget().section(QLatin1Char('/'), -1);
        if (target.startsWith(QStringLiteral("socket:[")))
            sockets.insert(target.mid(8, target.size() - 9).toLatin1());
    }
    for (const char* table : {"tcp", "tcp6"}) {
        QFile file(QStringLiteral("/proc/%1/net/%2").arg(pid).arg(QLatin1String(table)));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // sl local_address rem_address st tx:rx tr:when retrnsmt uid timeout inode
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            // State 0A is LISTEN; the local address ends in the port in hex, so 0100007F:1F90
            // gives 8080.
            if (fields.size() > 9 && fields.at(3) == "0A" && sockets.contains(fields.at(9)))
                return quint16(fields.at(1).mid(fields.at(1).lastIndexOf(':') + 1).toUInt(nullptr, 16));
        }
    }
    return 0;
}

quint16 waitForListeningPort(QProcess& program, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired() && program.state() == QProcess::Running) {
        if (const quint16 port = listeningPort(program.processId()))
            return port;
        // Waits up to 20 ms for the program to end, a pause between polls that also notices an
        // early exit.
        program.waitForFinished(20);
    }
    return 0;
}
