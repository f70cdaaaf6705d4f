/*
 * A notes dialog for one owner. It loads the owner's note and three alignment flags through
 * OwnerNotes, shows the note in a blue memo with three alignment radio buttons, and on OK writes
 * both back under a writer lock. Editing or only viewing is fixed by the flag given at
 * construction; in viewing mode the buttons that change the note are hidden, and after a failed
 * load they are disabled. Captions come from kModeTexts: the Czech design texts at construction,
 * then the current language's on each show, after which the buttons are laid out again. Cancel,
 * Escape and closing all go through BtnStornoClick.
 */
#include "details/TFormPoznamky.h"

#include "common/FileMessages.h"
#include "common/LanguageFile.h"
#include "common/TextTableRegistry.h"
#include "common/WriterLock.h"
#include "core/details/OwnerNotes.h"
#include "details/OwnerDetailLink.h"
#include "details/ui_TFormPoznamky.h"
#include "widgets/DesignTexts.h"
#include "widgets/Memo.h"
#include "widgets/MessageService.h"
#include "widgets/ReadableText.h"
#include "widgets/TextTableApply.h"

#include <QTextDocument>
#include <QTextOption>
#include <vector>

namespace {

// Both: shown in either mode; Editing or ReadOnly: only when the owner is editable, or only when
// it is not.
enum class Mode { Both, Editing, ReadOnly };

struct ModeText {
    TextEntry entry;
    Mode mode;
};

// Entries that share a control, such as BtnStorno's two captions, differ in mode, so each mode
// sets exactly one of them; Held entries name no control and are kept only in m_texts for
// heldText.
const ModeText kModeTexts[] = {
    {{"FormPoznamky", "FormCaption", "Poznámky", "", TextProperty::Caption}, Mode::Both},
    {{"FormPoznamky", "Title1", "Do pole níže si můžete napsat jakkoli dlouhou poznámku,", "Label1",
      TextProperty::Caption},
     Mode::Both},
    {{"FormPoznamky", "Title2", "která se vztahuje k vybranému majiteli:", "Label2", TextProperty::Caption},
     Mode::Both},
    {{"FormPoznamky", "MemoHint", "Sem vložte jakoukoli poznámku vztahující se k aktuálnímu majiteli",
      "MemoPoznamky", TextProperty::Hint},
     Mode::Editing},
    {{"FormPoznamky", "MemoSavedHint", "Uložené poznámky", "MemoPoznamky", TextProperty::Hint},
     Mode::ReadOnly},
    {{"FormPoznamky", "Alignment", "Zarovnání textu", "GroupBox1", TextProperty::Caption}, Mode::Both},
    {{"FormPoznamky", "Left", "Doleva", "RBDoleva", TextProperty::Caption}, Mode::Both},
    {{"FormPoznamky", "Center", "Doprostřed", "RBDoprostred", TextProperty::Caption}, Mode::Both},
    {{"FormPoznamky", "Right", "Doprava", "RBDoprava", TextProperty::Caption}, Mode::Both},
    {{"FormPoznamky", "ButtonDeleteAll", "Smazat vše", "BtnSmazatVse", TextProperty::Caption}, Mode::Both},
    {{"FormPoznamky", "ButtonOK", "OK", "BtnOK", TextProperty::Caption}, Mode::Both},
    {{"FormPoznamky", "BtnCancel", "Storno", "BtnStorno", TextProperty::Caption}, Mode::Editing},
    {{"FormPoznamky", "BtnCancel1", "OK", "BtnStorno", TextProperty::Caption}, Mode::ReadOnly},
    {{"FormPoznamky", "LeftHint", "Klikněte pro zarovnání textu doleva", "RBDoleva", TextProperty::Hint},
     Mode::Both},
    {{"FormPoznamky", "CenterHint", "Klikněte pro zarovnání textu doprostřed", "RBDoprostred",
      TextProperty::Hint},
     Mode::Both},
    {{"FormPoznamky", "RightHint", "Klikněte pro zarovnání textu doprava", "RBDoprava", TextProperty::Hint},
     Mode::Both},
    {{"FormPoznamky", "ButtonDeleteAllHint", "Klikněte na toto tlačítko pro smazání poznámky", "BtnSmazatVse",
      TextProperty::Hint},
     Mode::Both},
    {{"FormPoznamky", "ButtonOKHint", "Klikněte na toto tlačítko pro uložení poznámky", "BtnOK",
      TextProperty::Hint},
     Mode::Both},
    {{"FormPoznamky", "ButtonCancelHint", "Klikněte na toto tlačítko pro opuštění bez uložení poznámky",
      "BtnStorno", TextProperty::Hint},
     Mode::Editing},
    {{"FormPoznamky", "ButtonCancel1Hint", "Klikněte na toto tlačítko pro zavření dialogu", "BtnStorno",
      TextProperty::Hint},
     Mode::ReadOnly},
    {{"Dialogs", "DeleteAllNotes", "Opravdu chcete smazat všechny poznámky?", "", TextProperty::Held},
     Mode::Both},
    {{"Dialogs", "DeleteAllNotesTitle", "Smazat poznámky?", "", TextProperty::Held}, Mode::Both},
};

// The texts of one mode (or of both, for the key list), in reading order.
std::vector<TextEntry> textsOf(bool editing, bool all) {
    std::vector<TextEntry> entries;
    // Example: with editing false and all false, BtnStorno gets BtnCancel1's caption "OK" and
    // BtnCancel is left out; with all true both are kept, for the key list.
    for (const ModeText& text : kModeTexts)
        if (all || text.mode == Mode::Both || (text.mode == Mode::Editing) == editing)
            entries.push_back(text.entry);
    return entries;
}

// Sets a radio button from a stored flag; clearing the checked one of an
// exclusive group needs the exclusivity lifted for a moment.
void setChecked(QRadioButton* button, bool checked) {
    if (checked || !button->isChecked()) {
        button->setChecked(checked);
        return;
    }
    // Exclusivity comes back at once, so the three buttons stay one group for later clicks.
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(true);
}

} // namespace

TextTable TFormPoznamky::texts() {
    // Built once from every entry of both modes, so the registry lists each key a window of either
    // mode could show.
    static const std::vector<TextEntry> all = textsOf(true, true);
    return all;
}

// Registering at static initialisation makes these keys known to TextTableRegistry under the name
// TFormPoznamky without any window being made.
static const TextTableRegistry::Registration registration("TFormPoznamky", &TFormPoznamky::texts);

// Dialog with CustomizeWindowHint and only WindowTitleHint gives a title bar without the close,
// minimise and maximise buttons.
TFormPoznamky::TFormPoznamky(QWidget* parent, const QString& owner, bool editable)
    : NoteWindow(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::TFormPoznamky>()) {
    // The window font before the controls, which are made in it.
    OwnerDetailLink::applyWindowFont(this);
    ui->setupUi(this);
    m_owner = owner;
    m_ownerEditable = editable;
    ReadableText::setTextColours(ui->MemoPoznamky, Qt::blue, Qt::blue);
    // Design geometry of the three buttons, right to left, taken before any caption changes;
    // placeButtons always starts from these, so repeated layouts never make the buttons keep
    // growing.
    m_buttonPlaces = {{ui->BtnStorno, ui->BtnStorno->geometry()},
                      {ui->BtnOK, ui->BtnOK->geometry()},
                      {ui->BtnSmazatVse, ui->BtnSmazatVse->geometry()}};
    m_groupPlace = ui->GroupBox1->geometry();
    const std::vector<TextEntry> design = textsOf(true, false);
    // The editing mode's design texts first, so the layout below measures those captions until
    // FormShow applies the current language.
    applyDesignTexts(this, design);
    placeButtons();

    // toggled also fires for the button being turned off; only the one turned on aligns the memo.
    connect(ui->RBDoleva, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RBDolevaClick();
    });
    connect(ui->RBDoprostred, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RBDoprostredClick();
    });
    connect(ui->RBDoprava, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RBDopravaClick();
    });
    connect(ui->BtnSmazatVse, &QPushButton::clicked, this, &TFormPoznamky::BtnSmazatVseClick);
    connect(ui->BtnOK, &QPushButton::clicked, this, &TFormPoznamky::BtnOKClick);
    connect(ui->BtnStorno, &QPushButton::clicked, this, &TFormPoznamky::BtnStornoClick);
    // FormCreate runs after the connections, so a button checked while loading also aligns through
    // its slot.
    FormCreate();
}

TFormPoznamky::~TFormPoznamky() = default;

void TFormPoznamky::FormCreate() {
    // A failure from the path, the read or an unreadable file makes reportErrors return false,
    // which sets m_loadFailed and leaves the window unable to store.
    m_loadFailed = !reportErrors(this, [this]() -> Status {
        const Result<QString> notePath = OwnerDetailLink::ownerFilePath(m_owner, OwnerNotes::noteSuffix());
        if (!notePath)
            return notePath.failure();
        // Gives m_written the paths of both files that OK writes; BtnOKClick's confirm later works
        // with them.
        m_written.take({*notePath, *OwnerDetailLink::ownerFilePath(m_owner, OwnerNotes::alignmentSuffix())});
        const OwnerNotes::Stored stored = OwnerNotes::read(m_owner);
        // Each flag read as true checks its button, which aligns the memo;
        // the last true one wins.
        const QList<QPair<bool, QRadioButton*>> flags{{stored.value.left, ui->RBDoleva},
                                                      {stored.value.centre, ui->RBDoprostred},
                                                      {stored.value.right, ui->RBDoprava}};
        for (const auto& [on, button] : flags) {
            // alignMemo is also called directly because setChecked on a button already in that
            // state emits no toggled.
            setChecked(button, on);
            if (on)
                alignMemo(alignmentOf(button));
        }
        if (!stored.value.note.isEmpty())
            ui->MemoPoznamky->setText(stored.value.note);
        // OK rewrites both files together: neither is stored over what could not be read.
        if (!stored.unreadable.isEmpty())
            return FileMessages::notReadViewOnly(stored.unreadable.first());
        return {};
    });

    // The mode follows the flag given at construction; a failed load only disables buttons and
    // does not switch to viewing.
    m_editing = m_ownerEditable;
    ui->MemoPoznamky->setReadOnly(!m_editing);
    ui->GroupBox1->setVisible(m_editing);
    ui->BtnSmazatVse->setVisible(m_editing);
    ui->BtnOK->setVisible(m_editing);
    // The buttons stay visible but disabled, so the note can still be read but nothing can be
    // stored or cleared through them.
    if (m_loadFailed) {
        ui->BtnOK->setEnabled(false);
        ui->BtnSmazatVse->setEnabled(false);
    }
    firstControl()->setFocus();
    // Texts of the design: the editing mode's.
    const std::vector<TextEntry> design = textsOf(true, false);
    // Until FormShow replaces m_texts, heldText returns these Czech design texts; keys that exist
    // only in viewing mode are absent here.
    for (const TextEntry& entry : design)
        m_texts.insert(QString::fromUtf8(entry.key), QString::fromUtf8(entry.czech));
}

const QWidget* TFormPoznamky::placedOver() const {
    return startWindow();
}

// In viewing mode the memo is read-only, so the focus goes to BtnStorno, the one button left
// visible.
QWidget* TFormPoznamky::firstControl() const {
    return m_editing ? static_cast<QWidget*>(ui->MemoPoznamky) : ui->BtnStorno;
}

void TFormPoznamky::FormShow() {
    const std::vector<TextEntry> entries = textsOf(m_ownerEditable, false);
    // m_ownerEditable picks the mode's texts, and the returned table replaces m_texts, so message
    // box texts follow the language as well.
    m_texts = applyTextTable(this, entries, LanguageFile::current());
    // Captions may change width with the language, so the buttons are placed again.
    placeButtons();
}

void TFormPoznamky::placeButtons() {
    // Right-aligned from the form's right edge at their widths in the form,
    // wider where a caption needs it, keeping the form's gap; the alignment
    // group gives way.
    const QRect& last = m_buttonPlaces.at(0).second;
    // Example: Storno designed at left 300 with width 75 (right 374) and OK ending at 291 give a
    // gap of 300 - 291 - 1 = 8, and right starts at 375.
    const int gap = last.left() - m_buttonPlaces.at(1).second.right() - 1;
    int right = last.right() + 1;
    for (const auto& [button, place] : m_buttonPlaces) {
        // 16 px of padding around the caption; a button never becomes narrower than its design
        // width.
        const int w = qMax(place.width(), button->fontMetrics().horizontalAdvance(button->text()) + 16);
        button->setGeometry(right - w, place.y(), w, place.height());
        // Every button takes its room, visible or not, so hidden buttons still push the group box
        // to the left.
        right -= w + gap;
    }
    // The group ends one pixel past right, the leftmost button's left edge less the gap; e.g.
    // right 112 and x 8 give width min(design, 106), ending at pixel 113.
    ui->GroupBox1->setGeometry(m_groupPlace.x(), m_groupPlace.y(),
                               qMin(m_groupPlace.width(), right + 2 - m_groupPlace.x()),
                               m_groupPlace.height());
}

void TFormPoznamky::alignMemo(Qt::Alignment alignment) {
    ui->MemoPoznamky->selectAll();
    QTextDocument* document = ui->MemoPoznamky->document();
    // The alignment goes on the document's default text option, so it applies to every paragraph
    // that sets none of its own, not only to the current one.
    QTextOption option = document->defaultTextOption();
    option.setAlignment(alignment);
    document->setDefaultTextOption(option);
}

Qt::Alignment TFormPoznamky::alignmentOf(const QRadioButton* button) const {
    if (button == ui->RBDoprostred)
        return Qt::AlignHCenter;
    // Any other button, RBDoleva included, means left.
    return button == ui->RBDoprava ? Qt::AlignRight : Qt::AlignLeft;
}

void TFormPoznamky::RBDolevaClick() {
    alignMemo(alignmentOf(ui->RBDoleva));
}

void TFormPoznamky::RBDoprostredClick() {
    alignMemo(alignmentOf(ui->RBDoprostred));
}

void TFormPoznamky::RBDopravaClick() {
    alignMemo(alignmentOf(ui->RBDoprava));
}

QString TFormPoznamky::heldText(const char* key) const {
    return m_texts.value(QLatin1String(key));
}

void TFormPoznamky::BtnSmazatVseClick() {
    // No is the default button, so pressing Enter does not clear the note.
    const QMessageBox::StandardButton answer =
        showMessage(this, heldText("DeleteAllNotesTitle"), heldText("DeleteAllNotes"), QMessageBox::Question,
                    QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    // Yes only clears the memo; the files change only if OK then stores the empty note.
    if (answer == QMessageBox::Yes) {
        ui->MemoPoznamky->clear();
        ui->MemoPoznamky->setFocus();
    } else {
        ui->BtnOK->setFocus();
    }
}

void TFormPoznamky::BtnOKClick() {
    // Nothing is stored in viewing mode or after a failed load, however this slot is reached.
    if (!ui->BtnOK->isEnabled() || !m_editing)
        return;
    bool stored = false;
    reportErrors(this, [this, &stored]() -> Status {
        // Held from the check for another writer to the last rename.
        const WriterLock lock;
        if (const Status held = lock.require(); !held)
            return held.failure();
        // When confirm declines, the window stays open, nothing is written and no failure is
        // returned.
        if (!m_written.confirm(this))
            return {};
        const QString note = ui->MemoPoznamky->text();
        if (const Status written =
                OwnerNotes::write(m_owner, {note, ui->RBDoleva->isChecked(), ui->RBDoprostred->isChecked(),
                                            ui->RBDoprava->isChecked()});
            !written)
            return written.failure();
        if (note.isEmpty())
            ui->MemoPoznamky->clear();
        // Listeners learn of the changed note file before the dialog closes.
        emit detailFileChanged(OwnerNotes::noteSuffix());
        accept();
        stored = true;
        return {};
    });
    // returningToRecord is emitted only after the lambda has returned and its lock is released,
    // and only when the note was stored.
    if (stored)
        emit returningToRecord();
}

void TFormPoznamky::BtnStornoClick() {
    // The base reject is called, not this class's override, which would call back here without
    // end.
    QDialog::reject();
    emit returningToRecord();
}

void TFormPoznamky::reject() {
    // Escape and closing the window call reject, so every way of cancelling emits
    // returningToRecord, just as Cancel does.
    BtnStornoClick();
}
