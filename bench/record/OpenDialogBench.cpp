// The owner-open dialog on a folder of 10,000 owner-list files, filled
// and drawn, next to listing the same folder.
#include "record/OpenDialogView.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kOwners = 10000;

// A documents folder of owner-list files, each holding its owner's name.
const QString& ownerFolder() {
    static QTemporaryDir root;
    static const QString folder = [] {
        const QString path = root.path() + QStringLiteral("/owners/");
        QDir().mkpath(path);
        for (int i = 0; i < kOwners; ++i) {
            const QString owner = QStringLiteral("Majitel %1").arg(i, 5, 10, QLatin1Char('0'));
            QFile file(path + owner + QStringLiteral("_Majitel.maj"));
            if (file.open(QIODevice::WriteOnly))
                file.write(owner.toUtf8());
        }
        return path;
    }();
    return folder;
}

// The dialog as the dialog service makes it for the owner-open command;
// configure adds what the main window sets on it.
void fillDialog(benchmark::State& state, bool configure) {
    const QString folder = ownerFolder();
    int rows = 0;
    for (auto _ : state) {
        QFileDialog dialog(nullptr, QStringLiteral("Vybrat majitele"), folder,
                           QStringLiteral("Soubor majitele (*.maj)"));
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        if (configure) {
            prepareRecordFileDialog(dialog, true);
            dialog.setFileMode(QFileDialog::AnyFile);
            // No Settings.ini: the details view.
            applyFileViewStyle(dialog, FileViewStyle::Report);
        } else {
            dialog.setViewMode(QFileDialog::Detail);
        }
        auto* model = dialog.findChild<QFileSystemModel*>();
        QEventLoop loop;
        QObject::connect(model, &QFileSystemModel::directoryLoaded, &loop, &QEventLoop::quit);
        dialog.show();
        loop.exec();
        // The model sorts and the view lays its rows out on the next turn of
        // the event loop; drawing the dialog needs both.
        QCoreApplication::processEvents();
        dialog.repaint();
        rows = model->rowCount(model->index(QDir::cleanPath(folder)));
    }
    if (rows != kOwners)
        state.SkipWithError("the dialog did not list every owner");
    state.SetItemsProcessed(state.iterations() * kOwners);
}

void BM_OwnerOpenDialog(benchmark::State& state) {
    fillDialog(state, true);
}
BENCHMARK(BM_OwnerOpenDialog)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same dialog with Qt's own icon provider, for comparison.
void BM_OwnerOpenDialogQtIcons(benchmark::State& state) {
    fillDialog(state, false);
}
BENCHMARK(BM_OwnerOpenDialogQtIcons)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: list the folder's owner files by name with what the details
// view shows of each (size and date), as `ls -l` does.
void BM_ListOwnerFolder(benchmark::State& state) {
    const QString folder = ownerFolder();
    for (auto _ : state) {
        const QFileInfoList files =
            QDir(folder).entryInfoList({QStringLiteral("*.maj")}, QDir::Files, QDir::Name);
        for (const QFileInfo& file : files) {
            benchmark::DoNotOptimize(file.size());
            benchmark::DoNotOptimize(file.lastModified());
        }
    }
    state.SetItemsProcessed(state.iterations() * kOwners);
}
BENCHMARK(BM_ListOwnerFolder)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
