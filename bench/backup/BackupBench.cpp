// The backup engine without the window, for bench/backup/run.sh to time:
//   bench_backup generate <owners> <dataFolder> <documentsFolder> [<filesPerOwner>]
//   bench_backup backup   <base> <dataFolder> <documentsFolder> <password>
//   bench_backup restore  <base> <dataFolder> <documentsFolder> <password>
//   bench_backup window   <base> <dataFolder> <documentsFolder>
// "generate" writes 55 small files per owner (at least 45), as the program
// keeps them: record, detail and note files in the data folder, the owner's
// list file in the documents folder; more files per owner are more fields.
#include "WindowBackup.h"
#include "common/Folders.h"
#include "core/backup/BackupArchive.h"
#include "core/backup/BackupRestore.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

const char* const kFirstNames[] = {"Jan", "Petr", "Marie", "Jana", "Tomáš", "Lucie", "Pavel", "Eva"};
const char* const kLastNames[] = {"Novák", "Svoboda", "Dvořák", "Černá", "Procházka", "Kučerová", "Veselý"};
const char* const kWords[] = {"Intel",  "Core",   "DDR4", "Samsung", "SSD",   "NVIDIA", "GeForce", "záruka",
                              "servis", "výměna", "disk", "paměť",   "zdroj", "skříň",  "Windows", "licence"};

QByteArray words(QRandomGenerator& random, int count) {
    QByteArray text;
    for (int i = 0; i < count; ++i) {
        if (i)
            text += ' ';
        text += kWords[random.bounded(int(std::size(kWords)))];
    }
    return text;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

int generate(int owners, const QString& data, const QString& documents, int filesPerOwner) {
    // 21 slots of two files, the notes and the owner's list file besides the fields.
    const int fields = std::max(1, filesPerOwner - 44);
    QDir().mkpath(data);
    QDir().mkpath(documents);
    QRandomGenerator random(7);
    for (int owner = 0; owner < owners; ++owner) {
        const QString name = QStringLiteral("%1 %2 %3")
                                 .arg(QString::fromUtf8(kFirstNames[owner % std::size(kFirstNames)]),
                                      QString::fromUtf8(kLastNames[(owner / 8) % std::size(kLastNames)]))
                                 .arg(owner);
        const QString prefix = data + name + QLatin1Char('_');
        bool ok = true;
        // 21 slots: a warranty INI file and a note each.
        for (int slot = 1; slot <= 21; ++slot) {
            ok &=
                writeFile(prefix + QStringLiteral("Zaruka%1.ini").arg(slot, 2, 10, QLatin1Char('0')),
                          "[Zaruka]\r\nDatum=12.03.2024\r\nMesicu=" + QByteArray::number(12 + slot % 3 * 12) +
                              "\r\nProdejce=" + words(random, 2) + "\r\n");
            ok &= writeFile(prefix + QStringLiteral("Slot%1.ext").arg(slot, 2, 10, QLatin1Char('0')),
                            words(random, 3 + random.bounded(40)) + "\r\n");
        }
        // Contact, system and network fields, serial numbers, notes.
        for (int field = 0; field < fields; ++field)
            ok &= writeFile(prefix + QStringLiteral("Pole%1.ext").arg(field),
                            words(random, 1 + random.bounded(6)));
        ok &= writeFile(prefix + QStringLiteral("Poznamky.ext"),
                        words(random, 20 + random.bounded(120)) + "\r\n");
        ok &= writeFile(documents + name + QStringLiteral("_Majitel.maj"),
                        "[Majitel]\r\nJmeno=" + name.toUtf8() + "\r\n");
        if (!ok) {
            std::fprintf(stderr, "cannot write the data set\n");
            return 1;
        }
    }
    return 0;
}

Status backupOrRestore(const QStringList& args, const QElapsedTimer& started) {
    const QString base = args.at(1);
    if (args.at(0) == QLatin1String("backup"))
        return BackupArchive::writePair(base, args.at(2), args.at(3), args.at(4));
    // The writer lock lies beside the data folder restored, not the user's.
    Folders::setDataBaseOverride(QFileInfo(args.at(2)).path());
    const Result<BackupArchive> data = BackupArchive::open(base + QStringLiteral(".tsa"), args.at(4));
    if (!data)
        return data.failure();
    const Result<BackupArchive> documents = BackupArchive::open(base + QStringLiteral(".tsd"), args.at(4));
    if (!documents)
        return documents.failure();
    const Status restored = BackupRestore::restore({{&*data, args.at(2)}, {&*documents, args.at(3)}});
    if (!restored)
        return restored;
    // The user's wait: the restored folders are in place and the
    // program would restart now; the former files are still being
    // deleted, which the whole process waits for.
    if (const QString file = qEnvironmentVariable("TESSARO_BENCH_IN_PLACE"); !file.isEmpty()) {
        QFile out(file);
        if (out.open(QIODevice::Append))
            out.write(QByteArray::number(double(started.nsecsElapsed()) / 1e9, 'f', 3) + ' ');
    }
    BackupRestore::finishRemovals();
    return {};
}

} // namespace

int main(int argc, char** argv) {
    QElapsedTimer started;
    started.start();
    BackupRestore::nameTimeZoneFile(); // as the program does
    if (argc > 1 && std::strcmp(argv[1], "window") == 0)
        return windowBackup(argc, argv);
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if ((args.size() == 4 || args.size() == 5) && args.at(0) == QLatin1String("generate"))
        return generate(args.at(1).toInt(), args.at(2) + QLatin1Char('/'), args.at(3) + QLatin1Char('/'),
                        args.size() == 5 ? args.at(4).toInt() : 55);
    if (args.size() != 5) {
        std::fprintf(stderr, "usage: bench_backup generate|backup|restore ...\n");
        return 2;
    }
    const Status done = backupOrRestore(args, started);
    if (!done) {
        std::fprintf(stderr, "%s\n", done.failure().message().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
