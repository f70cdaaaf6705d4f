// Writing and restoring a backup archive of 200 small owner files, next to
// the floors of the same work: reading the files raw, reading and deflating
// them with zlib at level 9, writing them through QSaveFile, and the
// `zip -9 -P` command on the same folder.
#include "app/BackupArchive.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <zlib.h>

namespace {

const QString kPassword = QStringLiteral("benchmark-pw");

struct Folder {
    QTemporaryDir root;
    QString source;
    QString target;
    QStringList files;
    qint64 bytes = 0;
};

// Ten owners with twenty field files each, 20 to 400 bytes of text.
Folder& folder() {
    static Folder* f = [] {
        auto* folder = new Folder;
        folder->source = folder->root.path() + QStringLiteral("/data/");
        folder->target = folder->root.path() + QStringLiteral("/restored/");
        QDir().mkpath(folder->source);
        for (int owner = 0; owner < 10; ++owner) {
            for (int field = 0; field < 20; ++field) {
                const QString path =
                    folder->source + QStringLiteral("Majitel %1 Dvořák_Pole%2.ext").arg(owner).arg(field);
                QByteArray text;
                const int lines = 1 + (owner * 7 + field * 13) % 20;
                for (int line = 0; line < lines; ++line)
                    text += QStringLiteral("Hodnota %1 řádek %2\r\n").arg(field).arg(line).toUtf8();
                QFile file(path);
                if (file.open(QIODevice::WriteOnly))
                    file.write(text);
                folder->files << path;
                folder->bytes += text.size();
            }
        }
        return folder;
    }();
    return *f;
}

QString archive() {
    return folder().root.path() + QStringLiteral("/zaloha.tsa");
}

void BM_ReadRaw(benchmark::State& state) {
    for (auto _ : state) {
        for (const QString& path : folder().files) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly)) {
                QByteArray bytes = file.readAll();
                benchmark::DoNotOptimize(bytes);
            }
        }
    }
    state.SetBytesProcessed(state.iterations() * folder().bytes);
}
BENCHMARK(BM_ReadRaw)->Unit(benchmark::kMicrosecond);

void BM_ReadAndDeflate(benchmark::State& state) {
    for (auto _ : state) {
        for (const QString& path : folder().files) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QByteArray bytes = file.readAll();
            QByteArray packed(int(compressBound(uLong(bytes.size()))), Qt::Uninitialized);
            uLongf length = uLongf(packed.size());
            compress2(reinterpret_cast<Bytef*>(packed.data()), &length,
                      reinterpret_cast<const Bytef*>(bytes.constData()), uLong(bytes.size()), 9);
            benchmark::DoNotOptimize(length);
        }
    }
    state.SetBytesProcessed(state.iterations() * folder().bytes);
}
BENCHMARK(BM_ReadAndDeflate)->Unit(benchmark::kMicrosecond);

void BM_Backup(benchmark::State& state) {
    for (auto _ : state)
        BackupArchive::write(archive(), folder().source, kPassword);
    state.SetBytesProcessed(state.iterations() * folder().bytes);
}
BENCHMARK(BM_Backup)->Unit(benchmark::kMicrosecond);

// Restoring over the files of the previous round, as a repeated import does.
void BM_Restore(benchmark::State& state) {
    BackupArchive::write(archive(), folder().source, kPassword);
    for (auto _ : state)
        BackupArchive(archive(), kPassword).extractTo(folder().target);
    state.SetBytesProcessed(state.iterations() * folder().bytes);
}
BENCHMARK(BM_Restore)->Unit(benchmark::kMicrosecond);

// The floor of a restore: writing the same files through QSaveFile, which
// syncs each to disk before it replaces the old one.
void BM_SaveFiles(benchmark::State& state) {
    QList<QByteArray> contents;
    for (const QString& path : folder().files) {
        QFile file(path);
        contents << (file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }
    const QString target = folder().root.path() + QStringLiteral("/saved/");
    QDir().mkpath(target);
    for (auto _ : state) {
        for (qsizetype i = 0; i < contents.size(); ++i) {
            QSaveFile file(target + QFileInfo(folder().files.at(i)).fileName());
            if (file.open(QIODevice::WriteOnly)) {
                file.write(contents.at(i));
                file.commit();
            }
        }
    }
    state.SetBytesProcessed(state.iterations() * folder().bytes);
}
BENCHMARK(BM_SaveFiles)->Unit(benchmark::kMicrosecond);

// The whole `zip` process (start included), on the same folder.
void BM_ZipCommand(benchmark::State& state) {
    const QString zip = QStandardPaths::findExecutable(QStringLiteral("zip"));
    if (zip.isEmpty()) {
        state.SkipWithError("zip is not installed (bench/backup/run.sh installs it)");
        return;
    }
    const QString out = folder().root.path() + QStringLiteral("/zip.zip");
    for (auto _ : state) {
        QFile::remove(out);
        QProcess process;
        process.setWorkingDirectory(folder().source);
        process.start(zip, {QStringLiteral("-q"), QStringLiteral("-9"), QStringLiteral("-r"),
                            QStringLiteral("-P"), kPassword, out, QStringLiteral(".")});
        process.waitForFinished();
    }
    state.SetBytesProcessed(state.iterations() * folder().bytes);
}
BENCHMARK(BM_ZipCommand)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
