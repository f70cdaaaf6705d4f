#include "app/StartWarmUp.h"

#include <QLibraryInfo>
#include <dirent.h>
#include <dlfcn.h>
#include <fontconfig/fontconfig.h>
#include <string>

namespace {

void loadPlugins(const std::string& folder) {
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() < 4 || name.compare(name.size() - 3, 3, ".so") != 0)
            continue;
        // Never closed: Qt loads the same files later and keeps them, so
        // its own load then only counts a reference.
        dlopen((folder + '/' + name).c_str(), RTLD_LAZY | RTLD_LOCAL);
    }
    closedir(dir);
}

} // namespace

StartWarmUp::StartWarmUp(const QString& pluginFolder) {
    std::string folder = pluginFolder.toStdString();
    m_thread = std::thread([this, folder = std::move(folder)] {
        // fontconfig sets up its default configuration once, atomically:
        // whichever thread comes second uses the first one's.
        FcInit();
        {
            std::unique_lock lock(m_mutex);
            m_readyChanged.wait(lock, [this] { return m_ready; });
        }
        if (!folder.empty())
            loadPlugins(folder);
    });
}

void StartWarmUp::applicationReady() {
    {
        std::lock_guard lock(m_mutex);
        m_ready = true;
    }
    m_readyChanged.notify_one();
}

StartWarmUp::~StartWarmUp() {
    applicationReady();
    m_thread.join();
}

QString StartWarmUp::networkPluginFolder() {
    return QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/networkinformation");
}
