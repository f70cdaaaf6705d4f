/*
 * Ties the detail windows to the main window. The owner key is read from MemoMajitel on every
 * call, so each path follows what is typed there at that moment, and the file helpers build on
 * that path. With no main window, the owner is empty and ownerEditable is false. Two widget
 * helpers sit alongside: the bold state of a button and the redraw of the address memo.
 */
#include "details/OwnerDetails.h"

#include "common/AppError.h"
#include "common/Folders.h"
#include "common/OwnerRecord.h"
#include "common/TextFile.h"
#include "record/TFormHlavni.h"

#include <QFont>
#include <QWidget>

namespace OwnerDetails {

QString ownerText() {
    const TFormHlavni* main = formHlavni();
    return main ? main->MemoMajitel->text() : QString();
}

bool ownerEditable() {
    const TFormHlavni* main = formHlavni();
    // The field's own enabled state, whatever its parents'.
    return main && main->MemoMajitel->isEnabledTo(main->MemoMajitel->parentWidget());
}

QString filePath(const QString& suffix) {
    return OwnerRecord::dataPath(ownerText(), suffix);
}

bool fileExists(const QString& suffix) {
    const QString owner = ownerText();
    // isSafeName is checked first, so an unsafe name gives false here instead of the throw that
    // dataPath would raise.
    return OwnerRecord::isSafeName(owner) && TextFile::exists(OwnerRecord::dataPath(owner, suffix));
}

std::optional<QString> loadMemoText(const QString& suffix) {
    const QString path = filePath(suffix);
    // A missing file means no note; only a file that exists but cannot be read throws.
    if (!TextFile::exists(path))
        return std::nullopt;
    const std::optional<QString> text = TextFile::readText(path);
    if (!text)
        throw AppError(QStringLiteral("Cannot open file \"%1\".").arg(path));
    return TextFile::fromCrLf(*text);
}

void storeMemoText(const QString& suffix, const QString& memoText) {
    TextFile::writeText(filePath(suffix), TextFile::toCrLf(memoText));
}

void removeFile(const QString& suffix) {
    TextFile::remove(filePath(suffix));
}

void ensureDataFolder() {
    try {
        Folders::ensureFolder(Folders::dataFolder());
    } catch (const AppError&) {
        // The write that follows reports it.
    }
}

void setBoldStyle(QWidget* widget, bool bold) {
    // A null widget is ignored.
    if (!widget)
        return;
    QFont font = widget->font();
    font.setBold(bold);
    // Only the weight differs between the two states; italic, underline and strike-out are always
    // cleared.
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    widget->setFont(font);
}

void redrawAddressMemo() {
    TFormHlavni* main = formHlavni();
    if (!main)
        return;
    MemoText* memo = main->MemoAdresaFirmy;
    // Switching the vertical bar off and then on again makes the memo lay out anew, which repaints
    // it; the horizontal bar stays off.
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->viewport()->update();
}

} // namespace OwnerDetails
