// Detection over the Linux sources and the written hardware list.
//   bench_detect                 Google Benchmark runs in one process
//   bench_detect --once FOLDER   one whole detection and export, then exit
//                                (for whole-process timing against other tools)
//   bench_detect --window RUNS PROGRAM [ARGS]
//                                the median time from starting PROGRAM to its
//                                first window drawn, on Qt's VNC platform
//   bench_detect --empty-window  a window of the utility's size with nothing
//                                in it: what any Qt Widgets program costs
#include "WindowTimer.h"
#include "detect/DetectionSequence.h"
#include "detect/HardwareList.h"
#include "detect/RegistrySource.h"
#include "detect/ValueRules.h"
#include "detect/platform/LinuxClasses.h"
#include "detect/platform/LinuxOsVersion.h"
#include "detect/platform/LinuxWmi.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Maps the detected values onto the hardware list's fields, mostly one to one. Three entries are
// worked out here instead of copied, and the WMI source is queried again after the sequence has
// already run.
detect::HardwareListValues exportValues(const detect::DetectedValues& v, detect::WmiSource& wmi) {
    detect::HardwareListValues list;
    list.owner = v.owner;
    list.company = v.organization;
    list.servicePack = v.servicePack;
    list.buildDate = v.installDate;
    list.productKey = v.productKey;
    list.motherboard = v.board;
    list.bios = v.bios;
    list.graphicCard = v.graphicCard;
    list.graphicDriver = v.graphicDriver;
    list.cd1 = v.cd1;
    list.cd1Firmware = v.cd1Firmware;
    list.cd2 = v.cd2;
    list.cd2Firmware = v.cd2Firmware;
    list.disk = v.disk;
    list.diskInterface = v.diskInterface;
    list.cpu = v.cpu;
    list.dualCore = v.dualCore;
    // The frequency comes from the first processor row's MaxClockSpeed, not from DetectedValues.
    // With no processor rows, cpuFrequency keeps its default.
    const detect::WmiTable cpus = wmi.list(QStringLiteral("Win32_Processor"));
    if (!cpus.isEmpty())
        list.cpuFrequency =
            detect::ValueRules::cpuFrequencyText(cpus.first().value(QStringLiteral("MaxClockSpeed")));
    list.cpuType = v.cpuType;
    list.computerName = v.computerName;
    list.domain = v.domain;
    list.group = v.group;
    list.networkChosen = v.network.chosen();
    // The single network is written only when no list was shown; with the list shown, only the
    // chosen entry goes out.
    list.networkSingle = v.network.listShown ? QString() : v.network.single;
    list.dhcp = v.dhcp;
    list.ipAddress = v.ipAddress;
    list.mask = v.mask;
    list.macAddress = v.macAddress;
    list.memory = v.memory;
    list.monitor = v.monitor;
    // The printer written is the chosen one, falling back to the single one when nothing is
    // chosen.
    list.printer = v.printer.chosen().isEmpty() ? v.printer.single : v.printer.chosen();
    return list;
}

// One detection and export as the utility does it; returns the file's bytes.
QByteArray detectAndWrite(const QString& folder) {
    // Fresh sources are made on each call, so every timed iteration pays for their construction.
    // The sequence gets them in the order WMI, registry, OS version.
    detect::LinuxWmi wmi;
    detect::LinuxOsVersion os;
    detect::NoRegistry registry;
    detect::DetectionSequence sequence({&wmi, &registry, &os});
    detect::DetectedValues values;
    sequence.run(values);
    const detect::HardwareListValues list = exportValues(values, wmi);
    const QByteArray bytes = detect::HardwareList::bytes(list);
    QString error;
    // The file is named after the owner inside folder. The bytes returned are the ones built
    // above, whatever the save reports in error.
    detect::HardwareList::save(QDir(folder).filePath(detect::HardwareList::fileName(list.owner)), bytes,
                               &error);
    return bytes;
}

void BM_DetectAndWrite(benchmark::State& state) {
    // One fixed folder under the system temp path is made before the loop and removed whole after
    // it.
    const QString folder = QDir::tempPath() + QStringLiteral("/tessaro-bench-detect");
    QDir().mkpath(folder);
    qsizetype records = 0;
    for (auto _ : state)
        records = detectAndWrite(folder).count("\r\r\n") - 1;
    state.counters["records"] = double(records);
    QDir(folder).removeRecursively();
}
BENCHMARK(BM_DetectAndWrite)->Unit(benchmark::kMillisecond);

// The two halves apart: the detection over the Linux sources, and writing
// the file (synced before it takes the name).
void BM_Detect(benchmark::State& state) {
    for (auto _ : state) {
        detect::LinuxWmi wmi;
        detect::LinuxOsVersion os;
        detect::NoRegistry registry;
        detect::DetectedValues values;
        detect::DetectionSequence({&wmi, &registry, &os}).run(values);
        benchmark::DoNotOptimize(values);
    }
}
BENCHMARK(BM_Detect)->Unit(benchmark::kMillisecond);

void BM_Class(benchmark::State& state) {
    // The argument picks a class name by index, and the registration covers indices 0 to 11. So
    // classNames() must hold at least twelve names.
    const QString name = detect::LinuxClasses::classNames().at(state.range(0));
    state.SetLabel(name.toStdString());
    // Built once outside the loop on the real host rooted at /, so only build() is timed.
    const detect::LinuxClasses classes(QStringLiteral("/"), detect::LinuxHost::real());
    for (auto _ : state)
        benchmark::DoNotOptimize(classes.build(name));
}
BENCHMARK(BM_Class)->DenseRange(0, 11)->Unit(benchmark::kMillisecond);

void BM_WriteFile(benchmark::State& state) {
    const QTemporaryDir folder;
    // A fixed 600-byte payload is saved under the same name on every iteration, so each save after
    // the first replaces an existing file.
    const QByteArray bytes(600, 'x');
    QString error;
    for (auto _ : state)
        detect::HardwareList::save(folder.filePath(QStringLiteral("HWList_bench.det")), bytes, &error);
}
BENCHMARK(BM_WriteFile)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Checked before any application object exists, because this mode needs QApplication for
    // widgets while the other modes use QCoreApplication.
    if (argc == 2 && std::strcmp(argv[1], "--empty-window") == 0) {
        QApplication app(argc, argv);
        QWidget window;
        window.setFixedSize(727, 614);
        window.show();
        return app.exec();
    }
    QCoreApplication app(argc, argv);
    // --once needs exactly three arguments. It prints the record count worked out the same way as
    // in the benchmark.
    if (argc == 3 && std::strcmp(argv[1], "--once") == 0) {
        const QByteArray bytes = detectAndWrite(QString::fromLocal8Bit(argv[2]));
        std::printf("%d records\n", int(bytes.count("\r\r\n") - 1));
        return 0;
    }
    if (argc >= 4 && std::strcmp(argv[1], "--window") == 0) {
        // Everything after the program path is passed to the program unchanged, taken from
        // arguments() so it arrives as QString.
        const QStringList args = QCoreApplication::arguments().mid(4);
        // One temporary folder is the working folder for every run, so anything a run leaves there
        // is still present for the next.
        const QTemporaryDir folder;
        std::vector<double> times;
        for (int i = 0, runs = std::atoi(argv[2]); i < runs; ++i) {
            const double ms = msToFirstWindow(QFileInfo(QString::fromLocal8Bit(argv[3])).absoluteFilePath(),
                                              args, folder.path());
            // A run that draws no window ends the whole mode with status 1, and the times gathered
            // so far are dropped.
            if (ms < 0) {
                std::fprintf(stderr, "%s drew no window\n", argv[3]);
                return 1;
            }
            times.push_back(ms);
        }
        std::sort(times.begin(), times.end());
        // The median is the sorted element at size/2. For 5 runs that is index 2, the middle one;
        // for 4 runs it is also index 2, the upper of the two middle ones.
        std::printf("%.1f ms median of %zu (%.1f to %.1f)\n", times[times.size() / 2], times.size(),
                    times.front(), times.back());
        return 0;
    }
    // With no recognised mode, all arguments go to Google Benchmark, which parses its own flags.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
