// The owner record's write pass and a full read, next to reading the same
// files raw; reading files of the largest size each reader accepts, next
// to the same reads of files of normal size; the write pass among many
// stored owners, next to cp -r and sync -f of the same files.
#include "OwnerSets.h"
#include "RawRead.h"
#include "common/BoundedFile.h"
#include "common/FileSystem.h"
#include "common/Folders.h"
#include "common/IniFile.h"
#include "common/Language.h"
#include "common/TextFile.h"
#include "core/record/HardwareList.h"
#include "core/record/OwnerFields.h"
#include "core/record/OwnerRecord.h"
#include "core/record/OwnerStore.h"
#include "core/record/RecordReader.h"
#include "core/record/RecordWriter.h"
#include "core/start/StartRecovery.h"
#include "record/RecordControls.h"
#include "record/TFormHlavni.h"
#include "record/WorkMode.h"
#include "widgets/MessageService.h"
#include "widgets/platform/Connectivity.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <unistd.h>

namespace {

const QString kOwner = QStringLiteral("Jan Novák");

class Quiet : public MessageService {
public:
    QMessageBox::StandardButton show(QWidget*, const MessageRequest&) override { return QMessageBox::Ok; }
};

// A record with every field set, so the pass writes all its files.
void fillEverything(TFormHlavni& w) {
    w.enterWorkMode(WorkMode::AddNewOwner);
    RecordControls::setText(w.control(QStringLiteral("MemoMajitel")), kOwner);
    for (const OwnerField& field : OwnerFields::fields()) {
        QWidget* control = w.control(field.controlName());
        if (field.holdsMemoText() && field.kind != FieldKind::OwnerList)
            RecordControls::setText(control,
                                    QStringLiteral("Value of %1\nsecond line").arg(field.controlName()));
        if (auto* combo = qobject_cast<QComboBox*>(control))
            combo->setCurrentIndex(0);
    }
    for (const TFormHlavni::SoftwareRow& row : w.softwareRows())
        row.box->setChecked(true);
    w.findChild<QCheckBox*>(QStringLiteral("CBDHCP"))->setChecked(false);
    w.findChild<QCheckBox*>(QStringLiteral("CBDualCore"))->setChecked(true);
    w.findChild<QPushButton*>(QStringLiteral("BtnNastaveniSestaveni"))->click();
}

// The write pass on the record the window shows, as Add and Save write it.
void writePass(const TFormHlavni& w) {
    OwnerRecordValue record = RecordWriter::asStored(w.shownRecord());
    record.owner = kOwner;
    OwnerStore::save(record).value();
}

TFormHlavni& window() {
    static TFormHlavni* w = [] {
        auto* form = new TFormHlavni;
        fillEverything(*form);
        RecordWriter::prepareFolders();
        writePass(*form);
        return form;
    }();
    return *w;
}

void BM_WritePass(benchmark::State& state) {
    TFormHlavni& w = window();
    for (auto _ : state)
        writePass(w);
    state.SetItemsProcessed(state.iterations() * OwnerFields::FieldCount);
}
BENCHMARK(BM_WritePass)->Unit(benchmark::kMicrosecond);

void BM_ReadRecord(benchmark::State& state) {
    window();
    for (auto _ : state) {
        auto values = RecordReader::read(kOwner).value();
        benchmark::DoNotOptimize(values);
    }
    state.SetItemsProcessed(state.iterations() * 86);
}
BENCHMARK(BM_ReadRecord)->Unit(benchmark::kMicrosecond);

// The floor: open and read the same 86 files, nothing else.
void BM_ReadRecordRaw(benchmark::State& state) {
    window();
    QStringList paths;
    for (const OwnerField* field : OwnerFields::readOrder())
        paths << OwnerRecord::dataPath(kOwner, field->suffixText()).value();
    for (auto _ : state)
        readFilesRaw(paths);
    state.SetItemsProcessed(state.iterations() * paths.size());
}
BENCHMARK(BM_ReadRecordRaw)->Unit(benchmark::kMicrosecond);

// Files of one owner whose files are each as large as accepted, made of
// the smallest pieces (many short lines, many small sections): the worst
// case for each reader. Normal-sized files of the same kinds beside them.
const QString kLargeOwner = QStringLiteral("Velky");

QByteArray filledTo(const QByteArray& head, qint64 size, const std::function<QByteArray(int)>& piece) {
    QByteArray bytes = head;
    for (int i = 0;; ++i) {
        const QByteArray next = piece(i);
        if (bytes.size() + next.size() > size)
            break;
        bytes += next;
    }
    // The rest in a comment line, so the file is exactly of the size.
    if (bytes.size() < size)
        bytes += QByteArray(size - bytes.size(), ';');
    return bytes;
}

QByteArray smallSection(int i) {
    return "[s" + QByteArray::number(i) + "]\r\nk=v\r\n";
}

QByteArray hardwareListHead() {
    QByteArray bytes;
    for (const HardwareList::Mapping& row : HardwareList::mapping())
        bytes += "[" + QByteArray(row.section) + "]\r\n" + row.key + "=Value of " + row.key + "\r\n";
    return bytes + "[Temp]\r\nTemp=" + HardwareList::formatTag + "\r\n";
}

QString largeFile(const QString& name, const QByteArray& bytes) {
    const QString path = Folders::dataFolder() + name;
    OwnerSets::require(TextFile::writeBytes(path, bytes));
    return path;
}

void BM_ReadRecordWithLargestFieldFile(benchmark::State& state) {
    window();
    const QString large = OwnerRecord::dataPath(kLargeOwner, QStringLiteral("_Firma.ext")).value();
    static const bool made = [&large] {
        for (const OwnerField* field : OwnerFields::readOrder())
            QFile::copy(OwnerRecord::dataPath(kOwner, field->suffixText()).value(),
                        OwnerRecord::dataPath(kLargeOwner, field->suffixText()).value());
        QFile::remove(large);
        OwnerSets::require(
            TextFile::writeBytes(large, filledTo({}, BoundedFile::kMaxFieldFileSize, [](int i) {
                                     return "Line " + QByteArray::number(i) + "\r\n";
                                 })));
        return true;
    }();
    benchmark::DoNotOptimize(made);
    for (auto _ : state) {
        auto values = RecordReader::read(kLargeOwner).value();
        benchmark::DoNotOptimize(values);
    }
}
BENCHMARK(BM_ReadRecordWithLargestFieldFile)->Unit(benchmark::kMicrosecond);

void readIni(benchmark::State& state, const QString& path) {
    for (auto _ : state) {
        const IniFile ini(path);
        benchmark::DoNotOptimize(ini.readString(QStringLiteral("s1"), QStringLiteral("k"), QString()));
    }
}

void BM_ReadOwnerIni(benchmark::State& state) {
    window();
    readIni(state, largeFile(QStringLiteral("normal.ini"), "[Perioda]\r\nRoky=3\r\n[s1]\r\nk=v\r\n"));
}
BENCHMARK(BM_ReadOwnerIni)->Unit(benchmark::kMicrosecond);

void BM_ReadLargestOwnerIni(benchmark::State& state) {
    window();
    readIni(state, largeFile(QStringLiteral("largest.ini"),
                             filledTo({}, BoundedFile::kMaxOwnerFileSize, smallSection)));
}
BENCHMARK(BM_ReadLargestOwnerIni)->Unit(benchmark::kMillisecond);

void readHardwareList(benchmark::State& state, const QString& path) {
    for (auto _ : state) {
        const Result<HardwareList::Import> imported = HardwareList::readFile(path);
        if (!imported || !imported->accepted)
            state.SkipWithError("the list was refused");
        benchmark::DoNotOptimize(imported);
    }
}

void BM_ReadHardwareList(benchmark::State& state) {
    window();
    readHardwareList(state, largeFile(QStringLiteral("normal.det"), hardwareListHead()));
}
BENCHMARK(BM_ReadHardwareList)->Unit(benchmark::kMicrosecond);

void BM_ReadLargestHardwareList(benchmark::State& state) {
    window();
    readHardwareList(state, largeFile(QStringLiteral("largest.det"),
                                      filledTo(hardwareListHead(), HardwareList::maxFileSize, smallSection)));
}
BENCHMARK(BM_ReadLargestHardwareList)->Unit(benchmark::kMicrosecond);

// The bases main() set; the benchmarks among many owners point elsewhere
// while they run.
QString g_dataBase;
QString g_documentsBase;

void pointAt(int owners) {
    Folders::setDataBaseOverride(OwnerSets::dataBase(owners));
    Folders::setDocumentsBaseOverride(OwnerSets::documentsBase(owners));
}
void pointBack() {
    Folders::setDataBaseOverride(g_dataBase);
    Folders::setDocumentsBaseOverride(g_documentsBase);
}

// The write pass of one owner with `owners` stored: the staging, the one
// sync and the renames, and whatever a save looks at in the folders.
void BM_SaveAmongOwners(benchmark::State& state, int owners) {
    pointAt(owners);
    TFormHlavni& w = window();
    writePass(w);
    for (auto _ : state)
        writePass(w);
    pointBack();
}

// The reference: the files the pass writes copied over the stored ones
// with cp -r, then sync -f of the file system.
void BM_CopyAndSyncAmongOwners(benchmark::State& state, int owners) {
    pointAt(owners);
    TFormHlavni& w = window();
    writePass(w);
    const QString source = OwnerSets::home(owners) + QStringLiteral("/../copy-source");
    QDir(source).removeRecursively();
    QDir().mkpath(source + QStringLiteral("/data"));
    QDir().mkpath(source + QStringLiteral("/docs"));
    int files = 0;
    for (const OwnerField& field : OwnerFields::fields()) {
        const bool list = field.kind == FieldKind::OwnerList;
        const QString path = list ? OwnerRecord::ownerListPath(kOwner).value()
                                  : OwnerRecord::dataPath(kOwner, field.suffixText()).value();
        if (QFile::copy(path, source + (list ? QStringLiteral("/docs/") : QStringLiteral("/data/")) +
                                  QFileInfo(path).fileName()))
            ++files;
    }
    const QByteArray command =
        QStringLiteral("cp -r '%1/data/.' '%2' && cp -r '%1/docs/.' '%3' && sync -f '%2'")
            .arg(source, Folders::dataFolder(), Folders::documentsFolder())
            .toLocal8Bit();
    for (auto _ : state)
        if (std::system(command.constData()) != 0)
            state.SkipWithError("cp or sync failed");
    state.counters["files"] = files;
    pointBack();
}

// Sizes from TESSARO_BENCH_SAVE_OWNERS ("1,100,1000,10000"); the homes are
// made at their first use and kept.
void registerAmongOwners() {
    const QString sizes = qEnvironmentVariable("TESSARO_BENCH_SAVE_OWNERS", QStringLiteral("1,100"));
    for (const QString& size : sizes.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const int owners = size.toInt();
        if (owners < 1)
            continue;
        benchmark::RegisterBenchmark(("BM_SaveAmongOwners/" + size).toLatin1().constData(),
                                     BM_SaveAmongOwners, owners)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("BM_CopyAndSyncAmongOwners/" + size).toLatin1().constData(),
                                     BM_CopyAndSyncAmongOwners, owners)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
}

} // namespace

// bench/record/delete-all.sh: deleting every owner of the user's folders
// (HOME, XDG_DATA_HOME), whole or ended as killed after that many files or
// folders went; and the start's finishing of what such an end left.
int deleteAll(int argc, char** argv, const QByteArray& mode) {
    QCoreApplication app(argc, argv);
    if (mode == "--finish-start") {
        const StartRecovery::Report report = StartRecovery::run();
        return report.ran && !report.unremoved && report.removalKept.empty() ? 0 : 1;
    }
    if (mode.startsWith("--delete-all-cut=")) {
        static int left = mode.mid(17).toInt();
        FileSystem::setRemoveFault([](const QString&) {
            if (left-- == 0)
                ::_exit(77);
            return 0;
        });
    }
    const Result<std::vector<Failure>> kept = OwnerStore::removeAll();
    return kept && kept->empty() ? 0 : 1;
}

int main(int argc, char** argv) {
    // bench/start/run.sh asks for a home with that many owners.
    if (argc == 2 && QByteArray(argv[1]).startsWith("--make-owners=")) {
        QCoreApplication app(argc, argv);
        std::printf("%s\n", qPrintable(OwnerSets::home(QByteArray(argv[1]).mid(14).toInt())));
        return 0;
    }
    if (argc == 2 &&
        (QByteArray(argv[1]).startsWith("--delete-all") || QByteArray(argv[1]) == "--finish-start"))
        return deleteAll(argc, argv, QByteArray(argv[1]));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The file dialogs keep their state in the user's settings: not in these.
    const QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    QTemporaryDir root;
    g_dataBase = root.path() + QStringLiteral("/data");
    g_documentsBase = root.path() + QStringLiteral("/docs");
    pointBack();
    Folders::setProgramFolderOverride(root.path());
    // The shipped language files, which the main window's showing reads.
    for (const Language language : allLanguages)
        QFile::copy(QCoreApplication::applicationDirPath() + QLatin1Char('/') + languageFileName(language),
                    root.path() + QLatin1Char('/') + languageFileName(language));
    QDir().mkpath(root.path() + QStringLiteral("/docs/Tessaro"));
    QFile marker(root.path() + QStringLiteral("/docs/Tessaro/oeminfo.ini"));
    marker.open(QIODevice::WriteOnly);
    marker.close();
    setInternetConnectedOverride(false);
    MessageService::install(std::make_unique<Quiet>());
    registerAmongOwners();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
