#pragma once

#include <QString>
#include <condition_variable>
#include <mutex>
#include <thread>

// Start-up work that another core can do while the main thread builds the
// application object and the start window: reading fontconfig's
// configuration and caches, which the start window's first font needs, and
// loading the network-information plugins with the libraries they pull in
// (GIO, Qt D-Bus), which the main window's internet test needs. The main
// thread later finds both done; nothing here creates a Qt object.
class StartWarmUp {
public:
    // pluginFolder: Qt's network-information plugin folder.
    explicit StartWarmUp(const QString& pluginFolder);
    ~StartWarmUp();
    // The application object exists: its own plugins are loaded, so the
    // thread's loads no longer hold up the main thread's.
    void applicationReady();
    StartWarmUp(const StartWarmUp&) = delete;
    StartWarmUp& operator=(const StartWarmUp&) = delete;

    // The folder of Qt's network-information plugins in this installation.
    static QString networkPluginFolder();

private:
    std::mutex m_mutex;
    std::condition_variable m_readyChanged;
    bool m_ready = false;
    std::thread m_thread;
};
