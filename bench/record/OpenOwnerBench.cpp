// Opening a full owner into the main window (offscreen), next to reading
// the same files raw.
#include "OwnerSets.h"
#include "RawRead.h"
#include "app/OpenOwner.h"
#include "app/TFormStart.h"
#include "common/Folders.h"
#include "common/Language.h"
#include "common/TextFile.h"
#include "core/record/ChoiceLists.h"
#include "core/record/ComponentSlot.h"
#include "core/record/OwnerFields.h"
#include "core/record/OwnerRecord.h"
#include "core/record/RecordReader.h"
#include "record/TFormHlavni.h"
#include "widgets/DialogService.h"

#include <QCoreApplication>
#include <QFile>
#include <benchmark/benchmark.h>

namespace {

const QString kOwner = QStringLiteral("Petr Dvořák");

// The open dialog always picks the owner's list file.
class ChooseOwner : public DialogService {
public:
    QString openFile(QWidget*, const FileDialogRequest&) override {
        return OwnerRecord::ownerListPath(kOwner).value();
    }
    QString saveFile(QWidget*, const FileDialogRequest&) override { return QString(); }
    bool print(QWidget*, QPrinter&) override { return false; }
    bool hasPrinters() override { return false; }
};

// Every field file, the four detail files of the bold buttons, and the
// warranty dates and settings files of all 21 slots.
QStringList storeFullOwner() {
    OwnerSets::require(Folders::ensureFolder(Folders::dataFolder()));
    OwnerSets::require(Folders::ensureFolder(Folders::documentsFolder()));
    QStringList paths{OwnerRecord::ownerListPath(kOwner).value()};
    OwnerSets::require(TextFile::writeText(paths.first(), kOwner));
    auto store = [&paths](const QString& suffix, const QString& text) {
        const QString path = OwnerRecord::dataPath(kOwner, suffix).value();
        OwnerSets::require(TextFile::writeText(path, text));
        paths << path;
    };
    for (const OwnerField& field : OwnerFields::fields()) {
        if (field.kind == FieldKind::OwnerList)
            continue;
        if (field.isChoice())
            store(field.suffixText(),
                  OwnerFields::choiceFileText(ChoiceLists::listFor(field.controlName())->item(0)));
        else if (field.kind == FieldKind::BuildDate)
            store(field.suffixText(), OwnerFields::buildDateFileText(QDate(2007, 3, 5)));
        else if (field.kind == FieldKind::IniFlag)
            store(field.suffixText(), OwnerFields::dualCoreFileText());
        else
            store(field.suffixText(), QStringLiteral("Value of %1\r\nsecond line").arg(field.controlName()));
    }
    for (const char* detail :
         {"_Poznamky.ext", "_Profily.ext", "_ZakladniDeskaDetaily.ini", "_SeriovaCisla.ext"})
        store(QLatin1String(detail), QStringLiteral("detail"));
    for (const ComponentSlot& slot : componentSlots()) {
        store(
            slot.warrantyFile(),
            QStringLiteral("[Warranty]\r\n%1=1.1.2009\r\n%2=1.1.2012\r\n").arg(slot.fromKey(), slot.toKey()));
        store(slot.settingsFile(), QStringLiteral("[Warranty%1]\r\nValue=3\r\n[NoWarranty%1]\r\nChecked=0\r\n"
                                                  "[RememberWarranty%1]\r\nChecked=1\r\n")
                                       .arg(QLatin1String(slot.key)));
    }
    return paths;
}

struct Windows {
    TFormStart* start;
    TFormHlavni* main;
    QStringList paths;
};

Windows& windows() {
    static Windows w = [] {
        DialogService::install(std::make_unique<ChooseOwner>());
        Windows made{};
        made.paths = storeFullOwner();
        made.start = new TFormStart;
        made.main = new TFormHlavni;
        return made;
    }();
    return w;
}

// The whole command: dialog, clearing, mode, loading, warranty images,
// bold buttons, showing and repainting the main window.
void BM_OpenOwner(benchmark::State& state) {
    Windows& w = windows();
    for (auto _ : state) {
        // Back at the start window, as the user would be: shown and drawn.
        state.PauseTiming();
        w.start->show();
        w.main->hide();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        OpenOwner::run(*w.start, *w.main);
    }
    if (w.main->currentOwner() != kOwner)
        state.SkipWithError("the owner was not opened");
}
BENCHMARK(BM_OpenOwner)->Unit(benchmark::kMicrosecond);

// The same after a change of language: the showing translates the window.
void BM_OpenOwnerInAnotherLanguage(benchmark::State& state) {
    Windows& w = windows();
    bool english = false;
    for (auto _ : state) {
        state.PauseTiming();
        english = !english;
        setCurrentLanguage(english ? Language::English : Language::Czech);
        w.start->show();
        w.main->hide();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        OpenOwner::run(*w.start, *w.main);
    }
    setCurrentLanguage(Language::Czech);
    if (w.main->currentOwner() != kOwner)
        state.SkipWithError("the owner was not opened");
}
BENCHMARK(BM_OpenOwnerInAnotherLanguage)->Unit(benchmark::kMicrosecond);

// Only the field files into the controls.
void BM_LoadRecordIntoWindow(benchmark::State& state) {
    Windows& w = windows();
    for (auto _ : state)
        w.main->showStoredRecord(RecordReader::read(kOwner).value());
}
BENCHMARK(BM_LoadRecordIntoWindow)->Unit(benchmark::kMicrosecond);

// The status images from the 21 warranty dates files, with the upkeep of
// the 21 settings files.
void BM_WarrantyStatus(benchmark::State& state) {
    Windows& w = windows();
    for (auto _ : state)
        OpenOwner::showWarrantyStatus(*w.main, kOwner, w.start);
}
BENCHMARK(BM_WarrantyStatus)->Unit(benchmark::kMicrosecond);

// Painting the shown main window once with an owner in it: the opening
// asks for it at its end; a window not yet exposed paints when it is.
void BM_RepaintMainWindow(benchmark::State& state) {
    Windows& w = windows();
    w.main->show();
    QCoreApplication::processEvents();
    for (auto _ : state)
        w.main->repaint();
}
BENCHMARK(BM_RepaintMainWindow)->Unit(benchmark::kMicrosecond);

// The floor: open and read every file the opening reads, nothing else.
void BM_OpenOwnerFilesRaw(benchmark::State& state) {
    const QStringList& paths = windows().paths;
    for (auto _ : state)
        readFilesRaw(paths);
    state.SetItemsProcessed(state.iterations() * paths.size());
}
BENCHMARK(BM_OpenOwnerFilesRaw)->Unit(benchmark::kMicrosecond);

} // namespace
