/*
 * Answers whether the internet is reachable in stages of rising cost: a test override, then the
 * network interfaces, then the kernel's routing tables, and only then Qt's network information
 * backend. The interface and route checks can only rule a connection out. When no backend loads,
 * or it reports Unknown, the answer is yes.
 */
#include "widgets/platform/Connectivity.h"

#include <QFile>
#include <QNetworkInformation>
#include <QNetworkInterface>
#include <optional>

namespace {

std::optional<bool> g_override;

// Loopback is excluded, so a machine with only loopback up counts as offline.
bool hasUpInterface() {
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& iface : interfaces) {
        const auto flags = iface.flags();
        if (flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::IsRunning) &&
            !flags.testFlag(QNetworkInterface::IsLoopBack))
            return true;
    }
    return false;
}

// A default route in the kernel's routing tables: destination 0, mask 0.
bool hasDefaultRoute() {
    QFile ipv4(QStringLiteral("/proc/net/route"));
    if (ipv4.open(QIODevice::ReadOnly)) {
        ipv4.readLine(); // header
        while (!ipv4.atEnd()) {
            // After simplified(), column 0 is the interface, 1 the destination and 7 the mask,
            // both in hex; an all-zero pair on a non-lo interface is a default route.
            const QList<QByteArray> fields = ipv4.readLine().simplified().split(' ');
            if (fields.size() > 7 && fields.at(0) != "lo" && fields.at(1) == "00000000" &&
                fields.at(7) == "00000000")
                return true;
        }
    }
    QFile ipv6(QStringLiteral("/proc/net/ipv6_route"));
    if (ipv6.open(QIODevice::ReadOnly)) {
        while (!ipv6.atEnd()) {
            const QList<QByteArray> fields = ipv6.readLine().simplified().split(' ');
            // In ipv6_route the first field is the 32-digit destination, the second its prefix
            // length and the tenth the device; this file has no header line to skip.
            if (fields.size() > 9 && fields.at(0) == QByteArray(32, '0') && fields.at(1) == "00" &&
                fields.at(9) != "lo")
                return true;
        }
    }
    return false;
}

} // namespace

bool IsInternetConnected() {
    if (g_override)
        return *g_override;
    // With no interface up or no default route nothing outside is reachable:
    // that answer needs no backend, whose loading costs tens of milliseconds.
    if (!hasUpInterface() || !hasDefaultRoute())
        return false;
    if (QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
        const auto* info = QNetworkInformation::instance();
        if (info && info->reachability() != QNetworkInformation::Reachability::Unknown)
            return info->reachability() == QNetworkInformation::Reachability::Online;
    }
    return true;
}

void setInternetConnectedOverride(std::optional<bool> connected) {
    g_override = connected;
}
