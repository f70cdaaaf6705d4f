/*
 * Keeps one note window pointer per component slot. Each window is run modally and deleted when
 * exec returns, so a slot's pointer is non-null only while its window is open.
 */
#include "details/SlotNotes.h"

#include "details/TFormPoznamkySlot.h"

#include <QPointer>
#include <array>

namespace {

QPointer<TFormPoznamkySlot>& reference(const ComponentSlot& slot) {
    // One QPointer per slot, indexed by the slot's position in componentSlots(); a QPointer also
    // clears itself if its window is deleted elsewhere.
    static std::array<QPointer<TFormPoznamkySlot>, ComponentSlotCount> windows;
    const ComponentSlot* entry = findComponentSlot(QLatin1String(slot.key));
    // A key that findComponentSlot does not find falls back to index 0, sharing the first slot's
    // pointer.
    return windows[entry ? size_t(entry - componentSlots().data()) : 0];
}

} // namespace

void openSlotNotes(QWidget* parent, const ComponentSlot& slot, const QString& owner,
                   const std::function<void(TFormPoznamkySlot&)>& connect) {
    QPointer<TFormPoznamkySlot>& window = reference(slot);
    // Release's destructor deletes the window and clears the pointer on every exit, including an
    // exception thrown by the constructor, connect or exec.
    struct Release {
        QPointer<TFormPoznamkySlot>& window;
        ~Release() {
            delete window.data();
            window.clear();
        }
    } release{window};
    if (!window) {
        window = new TFormPoznamkySlot(slot, parent, owner);
        connect(*window);
    }
    window->exec();
}

TFormPoznamkySlot* slotNotesWindow(const ComponentSlot& slot) {
    return reference(slot).data();
}
