#include "WindowBackup.h"

#include "app/TFormExportImport.h"
#include "common/Folders.h"
#include "core/backup/BackupRestore.h"
#include "widgets/DialogService.h"
#include "widgets/MessageService.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace {

// The save dialog chooses the benchmark's archive; nothing else is asked.
class ChosenArchive : public DialogService {
public:
    explicit ChosenArchive(QString archive) : m_archive(std::move(archive)) {}
    QString openFile(QWidget*, const FileDialogRequest&) override { return {}; }
    QString saveFile(QWidget*, const FileDialogRequest&) override { return m_archive; }
    bool print(QWidget*, QPrinter&) override { return false; }
    bool hasPrinters() override { return false; }

private:
    QString m_archive;
};

// A message box means the backup failed: its text goes to stderr.
class PrintedMessages : public MessageService {
public:
    QMessageBox::StandardButton show(QWidget*, const MessageRequest& request) override {
        std::fprintf(stderr, "%s\n", request.text.toLocal8Bit().constData());
        failed = true;
        return QMessageBox::Ok;
    }
    bool failed = false;
};

class PaintCounter : public QObject {
public:
    using QObject::QObject;
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// QFileInfo::absolutePath keeps no trailing slash; the overrides take the
// folder that holds "Tessaro/".
QString baseOf(const QString& folder) {
    return QFileInfo(folder).absolutePath();
}

} // namespace

int windowBackup(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: bench_backup window <base> <dataFolder> <documentsFolder>\n");
        return 2;
    }
    Folders::setDataBaseOverride(baseOf(args.at(2)));
    Folders::setDocumentsBaseOverride(baseOf(args.at(3)));
    DialogService::install(std::make_unique<ChosenArchive>(args.at(1) + QStringLiteral(".tsa")));
    auto messages = std::make_unique<PrintedMessages>();
    PrintedMessages* shown = messages.get();
    MessageService::install(std::move(messages));

    TFormExportImport window;
    window.show();
    QCoreApplication::processEvents();
    PaintCounter counter;
    window.findChild<QProgressBar*>(QStringLiteral("GaugeSoubory"))->installEventFilter(&counter);
    // How long the window's event loop keeps a timer of 10 ms waiting at
    // most while the backup runs: the longest the window does not answer.
    QElapsedTimer sinceTick;
    qint64 longestWait = 0;
    QTimer ticks;
    ticks.setInterval(10);
    QObject::connect(&ticks, &QTimer::timeout,
                     [&] { longestWait = std::max(longestWait, sinceTick.restart() - 10); });
    QElapsedTimer timer;
    timer.start();
    QTimer::singleShot(0, [&] {
        sinceTick.start();
        ticks.start();
    });
    window.findChild<QPushButton*>(QStringLiteral("BtnExportovat"))->click();
    // The click starts the work; it has ended when the close button is
    // usable again.
    const QPushButton* close = window.findChild<QPushButton*>(QStringLiteral("BtnZavrit"));
    while (!close->isEnabled())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const qint64 ms = timer.elapsed();
    ticks.stop();
    std::printf("window backup: %lld ms, gauge painted %d times, event loop waited %lld ms at most\n",
                static_cast<long long>(ms), counter.paints, static_cast<long long>(longestWait));
    // For bench/backup/run.sh, which keeps the output of what it times apart.
    if (const QString file = qEnvironmentVariable("TESSARO_BENCH_EVENT_WAIT"); !file.isEmpty()) {
        QFile out(file);
        if (out.open(QIODevice::Append))
            out.write(QByteArray::number(longestWait) + ' ');
    }
    return shown->failed ? 1 : 0;
}
