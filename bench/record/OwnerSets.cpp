/*
 * Builds a home filled with a given number of stored owners for the record benchmarks, once per
 * owner count, and leaves it on disk for later runs. ownerFiles works out one owner's file
 * suffixes and encoded bytes a single time. home then writes those bytes under every owner's name
 * with put, adds each owner-list file and one Settings.ini, and writes the .complete marker last.
 * dataBase and documentsBase go through home, so either one builds the home on first use.
 */
#include "OwnerSets.h"

#include "common/AnsiCodec.h"
#include "core/record/ChoiceLists.h"
#include "core/record/ComponentSlot.h"
#include "core/record/OwnerFields.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// An unset variable and an empty one both fall back to the /tmp root.
QString root() {
    const QString set = qEnvironmentVariable("TESSARO_BENCH_OWNERS");
    return set.isEmpty() ? QStringLiteral("/tmp/tessaro-bench-owners") : set;
}

// Suffix and bytes of every file of a full owner: the field files, the four
// detail files of the bold buttons and the warranty files of all 21 slots.
std::vector<std::pair<QString, QByteArray>> ownerFiles() {
    // Computed once per home and reused for every owner, so all owners hold identical contents and
    // only the file names differ.
    std::vector<std::pair<QString, QByteArray>> files;
    const auto add = [&files](const QString& suffix, const QString& text) {
        files.emplace_back(suffix, AnsiCodec::encode(text));
    };
    for (const OwnerField& field : OwnerFields::fields()) {
        // The owner-list file belongs in the documents folder, and home writes it separately.
        if (field.kind == FieldKind::OwnerList)
            continue;
        // Choice fields store their list's first item. Build-date and ini-flag fields get the text
        // their OwnerFields helpers produce, and every other field gets a two-line text naming its
        // control.
        if (field.isChoice())
            add(field.suffixText(),
                OwnerFields::choiceFileText(ChoiceLists::listFor(field.controlName())->item(0)));
        else if (field.kind == FieldKind::BuildDate)
            add(field.suffixText(), OwnerFields::buildDateFileText(QDate(2007, 3, 5)));
        else if (field.kind == FieldKind::IniFlag)
            add(field.suffixText(), OwnerFields::dualCoreFileText());
        else
            add(field.suffixText(), QStringLiteral("Value of %1\r\nsecond line").arg(field.controlName()));
    }
    for (const char* detail :
         {"_Poznamky.ext", "_Profily.ext", "_ZakladniDeskaDetaily.ini", "_SeriovaCisla.ext"})
        add(QLatin1String(detail), QStringLiteral("detail"));
    for (const ComponentSlot& slot : componentSlots()) {
        add(slot.warrantyFile(),
            QStringLiteral("[Warranty]\r\n%1=1.1.2009\r\n%2=1.1.2012\r\n").arg(slot.fromKey(), slot.toKey()));
        // Each slot gets a warranty-dates file and a settings file whose section names carry the
        // slot's key.
        add(slot.settingsFile(), QStringLiteral("[Warranty%1]\r\nValue=3\r\n[NoWarranty%1]\r\nChecked=0\r\n"
                                                "[RememberWarranty%1]\r\nChecked=1\r\n")
                                     .arg(QLatin1String(slot.key)));
    }
    return files;
}

// Plain writes, unsynced: only the benchmarks read them.
void put(const QString& path, const QByteArray& bytes) {
    // Each file is created or truncated with mode 0600.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // A failed open or a short write ends the process with status 1 before the marker is written,
    // so the next run rebuilds the home.
    if (fd < 0 || ::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    ::close(fd);
}

} // namespace

namespace OwnerSets {

QString firstOwner() {
    return QStringLiteral("Jan Novák");
}

QString home(int owners) {
    const QString home = root() + QLatin1Char('/') + QString::number(owners) + QStringLiteral("/home");
    const QString done = home + QStringLiteral("/.complete");
    // The marker is written only after all owners and Settings.ini are in place, so its presence
    // means a finished home. Without it, any partial home is deleted and made again.
    if (QFileInfo::exists(done))
        return home;
    std::fprintf(stderr, "making %d owners in %s\n", owners, qPrintable(home));
    QDir(home).removeRecursively();
    const QString data = home + QStringLiteral("/.local/share/Tessaro/");
    const QString documents = home + QStringLiteral("/Documents/Tessaro/");
    QDir().mkpath(data);
    QDir().mkpath(documents);
    const auto files = ownerFiles();
    // Owner 0 is firstOwner(). The others get five-digit numbers, so i = 42 gives Majitel 00042
    // and the names sort in creation order.
    for (int i = 0; i < owners; ++i) {
        const QString owner =
            i == 0 ? firstOwner() : QStringLiteral("Majitel %1").arg(i, 5, 10, QLatin1Char('0'));
        put(documents + owner + QStringLiteral("_Majitel.maj"), AnsiCodec::encode(owner));
        for (const auto& [suffix, bytes] : files)
            put(data + owner + suffix, bytes);
    }
    // Not the first run, no password, no update check.
    put(data + QStringLiteral("Settings.ini"), "[Czech]\r\nChecked=1\r\n[Dutch]\r\nChecked=0\r\n"
                                               "[English]\r\nChecked=0\r\n[French]\r\nChecked=0\r\n");
    // The empty marker file is written last, which is what makes a home count as complete.
    put(done, QByteArray());
    return home;
}

QString dataBase(int owners) {
    // Both bases call home(), so asking for either one can build the whole home.
    return home(owners) + QStringLiteral("/.local/share");
}

QString documentsBase(int owners) {
    return home(owners) + QStringLiteral("/Documents");
}

void require(const Status& status) {
    // A failed Status aborts the run through qFatal with the failure's message.
    if (!status)
        qFatal("%s", qPrintable(status.failure().message()));
}

} // namespace OwnerSets
