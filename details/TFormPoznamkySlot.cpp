/*
 * Builds the text tables of every component slot's note window once, and runs one such window. The
 * constructor picks the slot's look, renames the form and its three controls with the slot key so
 * the slot's text table finds them, applies the design texts, and then calls FormCreate, which
 * records the note file in m_written and loads it into the memo. Memo edits enable OK unless
 * loading failed. OK takes the writer lock, writes only if m_written.confirm agrees, hands the
 * memo text to DetailFile::storeMemo and reports whether the note file exists afterwards. The
 * close button, Esc and reject write nothing and emit nothing.
 */
#include "details/TFormPoznamkySlot.h"

#include "common/LanguageFile.h"
#include "common/TextTableRegistry.h"
#include "common/WriterLock.h"
#include "core/details/DetailFile.h"
#include "details/OwnerDetailLink.h"
#include "details/ui_TFormPoznamkySlot.h"
#include "widgets/DesignTexts.h"
#include "widgets/Memo.h"
#include "widgets/MessageService.h"
#include "widgets/ReadableText.h"
#include "widgets/TextTableApply.h"

#include <array>
#include <string>

namespace {

// What sets the slots' windows apart: the Czech object phrase their default
// texts are built from, and the few design differences.
struct SlotLook {
    // Must equal a ComponentSlot key: lookOf compares it with strcmp, so a key spelled differently
    // gets the first row's look.
    const char* key;
    const char* phrase;   // follows "Poznámky " in the default caption
    const char* memoHint; // nullptr: "Poznámka vztahující se " + phrase
    bool tahoma;          // form font Tahoma rather than MS Sans Serif
    bool buttonsFirst;    // tab order OK, close, memo
};

// One row per slot. Only 1CDDVD puts the buttons first in the tab order, and only ZakladniDeska
// and GrafickaKarta use Tahoma. The 3rd and 4th harddisk rows give their own hint with "k" where
// their caption phrase says "ke".
constexpr SlotLook kLooks[] = {
    {"ZakladniDeska", "k základní desce", nullptr, true, false},
    {"GrafickaKarta", "ke grafické kartě", nullptr, true, false},
    {"1CDDVD", "k 1. CD/DVD", nullptr, false, true},
    {"2CDDVD", "k 2. CD/DVD", nullptr, false, false},
    {"CPU", "k CPU", nullptr, false, false},
    {"1Harddisk", "k 1. harddisku", nullptr, false, false},
    {"2Harddisk", "k 2. harddisku", nullptr, false, false},
    {"3Harddisk", "ke 3. harddisku", "Poznámka vztahující se k 3. harddisku", false, false},
    {"4Harddisk", "ke 4. harddisku", "Poznámka vztahující se k 4. harddisku", false, false},
    {"1Pamet", "k 1. paměti", nullptr, false, false},
    {"2Pamet", "k 2. paměti", nullptr, false, false},
    {"3Pamet", "ke 3. paměti", nullptr, false, false},
    {"4Pamet", "ke 4. paměti", nullptr, false, false},
    {"1AVKarta", "k 1. AV kartě", nullptr, false, false},
    {"2AVKarta", "k 2. AV kartě", nullptr, false, false},
    {"HerniZarizeni", "k hernímu zařízení", nullptr, false, false},
    {"Monitor", "k monitoru", nullptr, false, false},
    {"Tiskarna", "k tiskárně", nullptr, false, false},
    {"Case", "k case", nullptr, false, false},
    {"Zdroj", "ke zdroji", nullptr, false, false},
    {"SitovaKarta", "k síťové kartě", nullptr, false, false},
};
// Checks only that the two lists have the same length; matching keys is left to lookOf.
static_assert(std::size(kLooks) == ComponentSlotCount);

// Linear search by key. A key with no row returns kLooks[0], the ZakladniDeska look (Tahoma, memo
// first).
const SlotLook& lookOf(const ComponentSlot& slot) {
    for (const SlotLook& look : kLooks)
        if (qstrcmp(look.key, slot.key) == 0)
            return look;
    return kLooks[0];
}

// keys, czech and targets must each list seven items in the same order, because item k of all
// three forms the k-th TextEntry. A shorter std::array initialiser would still compile and leave
// the missing items empty.
constexpr int kTextCount = 7;

// The text table of one slot; its strings live as long as the program.
struct SlotTexts {
    // The TextEntry records hold c_str() pointers into these strings, so no string may be assigned
    // again after the entries are built. The table is a function-local static, so the pointers
    // stay valid until the program exits.
    std::string section, memo, ok, close;
    std::array<std::string, kTextCount> keys, czech;
    std::array<TextEntry, kTextCount> entries;
};

// The lambda runs once, on the first call, under C++'s thread-safe static initialisation; later
// calls return the finished table. Row i belongs to componentSlots()[i], the same index that
// slotIndex computes. Example: for the slot keyed CPU the section is FormPoznamkyCPU and the memo
// is MemoPoznamkyCPU. The caption defaults to "Poznámky k CPU", under the key FormCaptionNotes
// followed by the slot's English name.
std::array<SlotTexts, ComponentSlotCount>& slotTexts() {
    static std::array<SlotTexts, ComponentSlotCount> table;
    static const bool built = [] {
        for (int i = 0; i < ComponentSlotCount; ++i) {
            const ComponentSlot& slot = componentSlots()[size_t(i)];
            const SlotLook& look = lookOf(slot);
            const std::string key = slot.key;
            const std::string en = slot.english;
            const std::string phrase = look.phrase;
            SlotTexts& t = table[size_t(i)];
            t.section = "FormPoznamky" + key;
            t.memo = "MemoPoznamky" + key;
            t.ok = "BtnOKPoznamky" + key;
            t.close = "BtnZavritPoznamky" + key;
            t.keys = {"FormCaptionNotes" + en,    "Title1Notes" + en,   "Title2Notes" + en,
                      "MemoHintNotes" + en,       "BtnCloseNotes" + en, "ButtonOKHintNotes" + en,
                      "ButtonCloseHintNotes" + en};
            t.czech = {"Poznámky " + phrase,
                       "Do pole níže si můžete napsat jakkoli dlouhou poznámku,",
                       "která se vztahuje " + phrase + ".",
                       look.memoHint ? std::string(look.memoHint) : "Poznámka vztahující se " + phrase,
                       "Zavřít",
                       "Klikněte na toto tlačítko pro uložení poznámky",
                       "Klikněte na toto tlačítko pro opuštění bez uložení poznámky"};
            // The targets of the seven texts. The first names no control (the form caption), the
            // two labels are shared by every slot, and the close button gets both its caption and
            // its hint. The pointers point into t's strings, so they stay valid for as long as the
            // entries do.
            const std::array<std::pair<const char*, TextProperty>, kTextCount> targets{{
                {"", TextProperty::Caption},
                {"Label1", TextProperty::Caption},
                {"Label2", TextProperty::Caption},
                {t.memo.c_str(), TextProperty::Hint},
                {t.close.c_str(), TextProperty::Caption},
                {t.ok.c_str(), TextProperty::Hint},
                {t.close.c_str(), TextProperty::Hint},
            }};
            for (int k = 0; k < kTextCount; ++k)
                t.entries[size_t(k)] = {t.section.c_str(), t.keys[size_t(k)].c_str(),
                                        t.czech[size_t(k)].c_str(), targets[size_t(k)].first,
                                        targets[size_t(k)].second};
        }
        return true;
    }();
    // built only forces the one-time lambda to run; its value is never read.
    Q_UNUSED(built);
    return table;
}

// Returns the slot's position in componentSlots(), found by key and taken as a pointer difference,
// so a caller's copy of a slot maps to the same table row. An unknown key maps to 0, the first
// slot.
int slotIndex(const ComponentSlot& slot) {
    const ComponentSlot* entry = findComponentSlot(QLatin1String(slot.key));
    return entry ? int(entry - componentSlots().data()) : 0;
}

} // namespace

// The entries live as long as the program, so the returned table may be kept.
TextTable TFormPoznamkySlot::texts(const ComponentSlot& slot) {
    return slotTexts()[size_t(slotIndex(slot))].entries;
}

// One note window per slot, each with its own section.
static const TextTableRegistry::Registration registration([](Language) {
    // Builds one table per slot, named "TFormPoznamkySlot " plus its key, with the entries copied
    // into a vector. The language argument is not used; the tables carry the Czech defaults.
    QList<TextTableRegistry::Table> tables;
    for (const ComponentSlot& slot : componentSlots()) {
        const TextTable table = TFormPoznamkySlot::texts(slot);
        tables.append({QStringLiteral("TFormPoznamkySlot ") + QLatin1String(slot.key),
                       std::vector<TextEntry>(table.begin(), table.end())});
    }
    return tables;
});

// m_slot is copied from componentSlots() by the given slot's key rather than from the argument, so
// an unknown key opens the first slot's window. CustomizeWindowHint with only the title and
// min/max hints leaves the title bar without a close button.
TFormPoznamkySlot::TFormPoznamkySlot(const ComponentSlot& slot, QWidget* parent, const QString& owner)
    : NoteWindow(parent,
                 Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint),
      m_slot(componentSlots()[size_t(slotIndex(slot))]), m_owner(owner),
      ui(std::make_unique<Ui::TFormPoznamkySlot>()) {
    const SlotLook& look = lookOf(m_slot);
    // The window font before the controls, which are made in it.
    QFont form(QLatin1String(look.tahoma ? "Tahoma" : "MS Sans Serif"));
    form.setPixelSize(11);
    setFont(form);
    ui->setupUi(this);
    // One form serves every slot: the window and its controls carry the slot's key.
    const QString key = QLatin1String(m_slot.key);
    // The renaming must come before applyDesignTexts. The slot's table targets MemoPoznamky<key>,
    // BtnOKPoznamky<key> and BtnZavritPoznamky<key>, and no control carries those names until
    // here.
    setObjectName(QStringLiteral("FormPoznamky") + key);
    ui->MemoPoznamky->setObjectName(QStringLiteral("MemoPoznamky") + key);
    ui->BtnOKPoznamky->setObjectName(QStringLiteral("BtnOKPoznamky") + key);
    ui->BtnZavritPoznamky->setObjectName(QStringLiteral("BtnZavritPoznamky") + key);
    ReadableText::setTextColours(ui->MemoPoznamky, Qt::blue, Qt::blue);
    applyDesignTexts(this, texts(m_slot));
    // Applies only to the 1CDDVD look; every other slot keeps the form's own tab order, with the
    // memo first.
    if (look.buttonsFirst) {
        setTabOrder(ui->BtnOKPoznamky, ui->BtnZavritPoznamky);
        setTabOrder(ui->BtnZavritPoznamky, ui->MemoPoznamky);
    }

    // Connected before FormCreate, so the text that loading puts into the memo fires
    // MemoPoznamkyChange and enables OK. FormCreate then disables OK again if the memo stayed
    // empty or loading failed.
    connect(ui->MemoPoznamky, &QPlainTextEdit::textChanged, this, &TFormPoznamkySlot::MemoPoznamkyChange);
    connect(ui->BtnOKPoznamky, &QPushButton::clicked, this, &TFormPoznamkySlot::BtnOKPoznamkyClick);
    connect(ui->BtnZavritPoznamky, &QPushButton::clicked, this, &TFormPoznamkySlot::BtnZavritPoznamkyClick);
    FormCreate();
}

TFormPoznamkySlot::~TFormPoznamkySlot() = default;

void TFormPoznamkySlot::FormCreate() {
    // m_loadFailed is set only after the lambda returns, so during loading the change slot still
    // enables OK. The path is recorded in m_written before loading; if no path can be formed,
    // nothing is recorded and OK ends up disabled.
    m_loadFailed = !reportErrors(this, [this]() -> Status {
        const Result<QString> path = OwnerDetailLink::ownerFilePath(m_owner, m_slot.noteFile());
        if (!path)
            return path.failure();
        m_written.take({*path});
        return OwnerDetailLink::loadMemo(ui->MemoPoznamky, m_owner, m_slot.noteFile());
    });
    // An empty memo starts with OK disabled, and the first edit enables it. Example: a user who
    // erases a stored note completely can still press OK, because erasing is a change.
    if (ui->MemoPoznamky->text().isEmpty() || m_loadFailed)
        ui->BtnOKPoznamky->setEnabled(false);
}

const QWidget* TFormPoznamkySlot::placedOver() const {
    return parentWidget();
}

// With buttons first, this is OK when it is enabled and otherwise the close button, the next
// control in that order; without buttons first it is the memo.
QWidget* TFormPoznamkySlot::firstControl() const {
    if (lookOf(m_slot).buttonsFirst)
        return ui->BtnOKPoznamky->isEnabled() ? ui->BtnOKPoznamky : ui->BtnZavritPoznamky;
    return ui->MemoPoznamky;
}

// Runs on every show, so the window picks up a language chosen after it was created.
void TFormPoznamkySlot::FormShow() {
    applyTextTable(this, texts(m_slot), LanguageFile::current());
}

void TFormPoznamkySlot::MemoPoznamkyChange() {
    if (!m_loadFailed)
        ui->BtnOKPoznamky->setEnabled(true);
}

// Nothing happens while OK is disabled, which covers a note that failed to load.
void TFormPoznamkySlot::BtnOKPoznamkyClick() {
    if (!ui->BtnOKPoznamky->isEnabled())
        return;
    reportErrors(this, [this]() -> Status {
        const QString suffix = m_slot.noteFile();
        const Result<QString> pathNamed = OwnerDetailLink::ownerFilePath(m_owner, suffix);
        if (!pathNamed)
            return pathNamed.failure();
        const QString& path = *pathNamed;
        // Held from the check for another writer to the last rename.
        const WriterLock lock;
        if (const Status held = lock.require(); !held)
            return held.failure();
        // A refusal returns success without writing, and the window stays open with the edits.
        if (!m_written.confirm(this))
            return {};
        if (const Status stored = DetailFile::storeMemo(path, ui->MemoPoznamky->text()); !stored)
            return stored.failure();
        // Presence is read back from disk after the store rather than assumed, so a store that
        // leaves no file reports false.
        emit notesPresenceChanged(OwnerDetailLink::ownerFileExists(m_owner, suffix));
        // Called after the signal, so listeners receive the new presence before the dialog closes.
        accept();
        return {};
    });
}

// Closes without writing and without a signal, dropping the edits.
void TFormPoznamkySlot::BtnZavritPoznamkyClick() {
    QDialog::reject();
}

// Esc and the window manager's close request both end here.
void TFormPoznamkySlot::reject() {
    BtnZavritPoznamkyClick();
}
