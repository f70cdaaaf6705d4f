/*
 * Supplies the live answers behind LinuxHost: IPv4 addresses from a route netlink dump, the host
 * name, the user's name from the password database, an install date taken from file birth times,
 * and printer names from lpstat. real() puts each helper into the matching function member, so a
 * test can replace any one of them without touching the others. cimDateTime turns seconds since
 * the epoch into local-time CIM text, and realInstallDate uses it for the install date.
 */
#include "detect/platform/LinuxHost.h"

#include <QDateTime>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTimeZone>

#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstring>

namespace detect {

namespace {

QList<Ipv4Address> netlinkAddresses() {
    QList<Ipv4Address> result;
    // SOCK_CLOEXEC keeps the descriptor out of processes started later, such as the lpstat run.
    const int fd = socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (fd < 0)
        return result;
    timeval timeout{1, 0};
    // The one-second receive timeout lets recv return instead of blocking if the kernel never
    // sends NLMSG_DONE; the outer loop then ends with what was gathered.
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);

    struct {
        nlmsghdr header;
        ifaddrmsg message;
    } request{};
    request.header.nlmsg_len = NLMSG_LENGTH(sizeof(ifaddrmsg));
    request.header.nlmsg_type = RTM_GETADDR;
    // NLM_F_DUMP asks for every IPv4 address on every interface; the replies may span several recv
    // calls, each holding several messages.
    request.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    request.header.nlmsg_seq = 1;
    request.message.ifa_family = AF_INET;
    if (send(fd, &request, request.header.nlmsg_len, 0) < 0) {
        close(fd);
        return result;
    }
    alignas(nlmsghdr) char buffer[16384];
    bool done = false;
    while (!done) {
        const ssize_t length = recv(fd, buffer, sizeof buffer, 0);
        if (length <= 0)
            break;
        int remaining = int(length);
        // The condition checks that a whole header fits and that the message's own length stays
        // within the bytes received before any field is read, so a truncated buffer stops the
        // walk.
        for (auto* h = reinterpret_cast<nlmsghdr*>(buffer);
             remaining >= int(sizeof(nlmsghdr)) && h->nlmsg_len >= sizeof(nlmsghdr) &&
             int(h->nlmsg_len) <= remaining;
             h = NLMSG_NEXT(h, remaining)) {
            // Either type ends the dump, so an error reply still returns whatever was collected
            // before it.
            if (h->nlmsg_type == NLMSG_DONE || h->nlmsg_type == NLMSG_ERROR) {
                done = true;
                break;
            }
            if (h->nlmsg_type != RTM_NEWADDR)
                continue;
            auto* message = static_cast<ifaddrmsg*>(NLMSG_DATA(h));
            // Starts from the 8-bit flags in the header; an IFA_FLAGS attribute, when present,
            // replaces them with the full 32-bit set.
            quint32 flags = message->ifa_flags;
            in_addr local{}, address{};
            bool hasLocal = false, hasAddress = false;
            int attributesLength = int(IFA_PAYLOAD(h));
            for (auto* a = IFA_RTA(message); RTA_OK(a, attributesLength); a = RTA_NEXT(a, attributesLength)) {
                if (a->rta_type == IFA_LOCAL && RTA_PAYLOAD(a) >= sizeof local) {
                    std::memcpy(&local, RTA_DATA(a), sizeof local);
                    hasLocal = true;
                } else if (a->rta_type == IFA_ADDRESS && RTA_PAYLOAD(a) >= sizeof address) {
                    std::memcpy(&address, RTA_DATA(a), sizeof address);
                    hasAddress = true;
                } else if (a->rta_type == IFA_FLAGS && RTA_PAYLOAD(a) >= sizeof flags) {
                    std::memcpy(&flags, RTA_DATA(a), sizeof flags);
                }
            }
            if (!hasLocal && !hasAddress)
                continue;
            char text[INET_ADDRSTRLEN] = {};
            // IFA_LOCAL is the interface's own address, while IFA_ADDRESS can be the peer on
            // point-to-point links, so the latter is used only when no local one came.
            inet_ntop(AF_INET, hasLocal ? &local : &address, text, sizeof text);
            char name[IF_NAMESIZE] = {};
            Ipv4Address entry;
            entry.interfaceName = QString::fromLocal8Bit(if_indextoname(message->ifa_index, name));
            entry.address = QString::fromLatin1(text);
            entry.prefixLength = message->ifa_prefixlen;
            // Addresses without IFA_F_PERMANENT were given a lifetime, which is how DHCP-assigned
            // addresses show up here.
            entry.dynamic = !(flags & IFA_F_PERMANENT);
            result.append(entry);
        }
    }
    close(fd);
    return result;
}

QString realUserName() {
    if (const passwd* user = getpwuid(getuid())) {
        // The GECOS field holds comma-separated details with the full name first, so "Full
        // Name,Room,," gives "Full Name".
        const QString fullName =
            QString::fromLocal8Bit(user->pw_gecos).section(QLatin1Char(','), 0, 0).trimmed();
        if (!fullName.isEmpty())
            return fullName;
        return QString::fromLocal8Bit(user->pw_name);
    }
    // Reached only when the uid has no password entry.
    return qEnvironmentVariable("USER");
}

// Birth time where the file system records it, else the last change.
qint64 bornAt(const char* path, bool allowChangeTime) {
    struct statx info {};
    // AT_SYMLINK_NOFOLLOW looks at a link itself rather than its target; a zero timestamp counts
    // as unknown and gives 0.
    if (statx(AT_FDCWD, path, AT_SYMLINK_NOFOLLOW, STATX_BTIME | STATX_MTIME, &info) == 0) {
        if ((info.stx_mask & STATX_BTIME) && info.stx_btime.tv_sec > 0)
            return info.stx_btime.tv_sec;
        if (allowChangeTime && (info.stx_mask & STATX_MTIME) && info.stx_mtime.tv_sec > 0)
            return info.stx_mtime.tv_sec;
    }
    return 0;
}

QString realInstallDate() {
    // The root folder's modification time changes whenever a top-level entry is added or removed,
    // so only its birth time is trusted.
    qint64 seconds = bornAt("/", false);
    // The installer's log folder and lost+found are made when the system is.
    for (const char* path : {"/var/log/installer", "/lost+found", "/etc/machine-id"}) {
        // Each candidate is tried only while no date has been found, in the order listed.
        if (seconds > 0)
            break;
        seconds = bornAt(path, true);
    }
    return seconds > 0 ? cimDateTime(seconds) : QString();
}

QStringList realPrinters() {
    // Without a local CUPS socket or a CUPS_SERVER setting, lpstat would only wait on a server
    // that is not there, so it is not run.
    const bool cupsRuns = QFileInfo::exists(QStringLiteral("/run/cups/cups.sock")) ||
                          QFileInfo::exists(QStringLiteral("/var/run/cups/cups.sock")) ||
                          !qEnvironmentVariableIsEmpty("CUPS_SERVER");
    const QString lpstat = QStandardPaths::findExecutable(QStringLiteral("lpstat"));
    if (!cupsRuns || lpstat.isEmpty())
        return {};
    QProcess process;
    process.start(lpstat, {QStringLiteral("-e")});
    // The two-second limit keeps this call quick; a hung lpstat is killed and given half a second
    // to exit before no printers are returned.
    if (!process.waitForFinished(2000)) {
        process.kill();
        process.waitForFinished(500);
        return {};
    }
    QStringList names;
    // lpstat -e prints one destination name per line; blank lines and surrounding spaces are
    // dropped.
    for (const QString& line :
         QString::fromLocal8Bit(process.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            names << line.trimmed();
    return names;
}

} // namespace

QString cimDateTime(qint64 secondsSinceEpoch) {
    const QDateTime local = QDateTime::fromSecsSinceEpoch(secondsSinceEpoch);
    // Minutes east of UTC: a zone two hours ahead gives 120, one five hours behind gives -300.
    const int offset = local.offsetFromUtc() / 60;
    // The sign is followed by the offset padded to three digits, so 0 seconds in a UTC zone gives
    // "19700101000000.000000+000" and an offset of -300 ends in "-300".
    return local.toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral(".000000") +
           (offset < 0 ? QLatin1Char('-') : QLatin1Char('+')) +
           QStringLiteral("%1").arg(qAbs(offset), 3, 10, QLatin1Char('0'));
}

LinuxHost LinuxHost::real() {
    LinuxHost host;
    host.ipv4Addresses = netlinkAddresses;
    host.hostName = [] { return QSysInfo::machineHostName(); };
    host.userName = realUserName;
    host.installDate = realInstallDate;
    host.printers = realPrinters;
    return host;
}

} // namespace detect
