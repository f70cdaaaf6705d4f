/*
 * Routes desktop actions through one replaceable ShellService held in a function-local static.
 * instance returns it, and install swaps it; a null argument brings back the real implementation,
 * which forwards to QDesktopServices and QProcess.
 */
#include "widgets/ShellService.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>

namespace {

class RealShellService : public ShellService {
public:
    bool openUrl(const QUrl& url) override { return QDesktopServices::openUrl(url); }
    bool openFile(const QString& path) override {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }
    bool startNewInstance() override {
        // Starts the same executable with no arguments, detached so that it outlives this process.
        return QProcess::startDetached(QCoreApplication::applicationFilePath(), {});
    }
};

std::unique_ptr<ShellService>& current() {
    static std::unique_ptr<ShellService> service = std::make_unique<RealShellService>();
    return service;
}

} // namespace

ShellService& ShellService::instance() {
    return *current();
}

void ShellService::install(std::unique_ptr<ShellService> service) {
    current() = service ? std::move(service) : std::make_unique<RealShellService>();
}
