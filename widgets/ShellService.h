#pragma once

#include <QString>
#include <QUrl>
#include <memory>

// What the desktop shell does for the program: open web pages, mail links,
// help files and text files, and start a new instance of the program.
class ShellService {
public:
    virtual ~ShellService() = default;
    virtual bool openUrl(const QUrl& url) = 0;
    // Opens a file in the desktop's viewer for it (text editor, help viewer).
    virtual bool openFile(const QString& path) = 0;
    virtual bool startNewInstance() = 0;

    static ShellService& instance();
    static void install(std::unique_ptr<ShellService> service);
};
