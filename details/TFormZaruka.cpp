#include "details/TFormZaruka.h"

#include "common/Clock.h"
#include "common/DateForm.h"
#include "common/FileMessages.h"
#include "common/LanguageFile.h"
#include "common/Settings.h"
#include "common/TextTableRegistry.h"
#include "common/WriterLock.h"
#include "core/details/WarrantyDates.h"
#include "core/details/WarrantyFiles.h"
#include "core/record/OwnerRecord.h"
#include "details/TFormZarukaDesign.h"
#include "details/WarrantyCalendar.h"
#include "details/WarrantyNotes.h"
#include "details/WarrantyPeriodEdit.h"
#include "details/WarrantyTabPage.h"
#include "details/ui_TFormZaruka.h"
#include "widgets/DesignTexts.h"
#include "widgets/Memo.h"
#include "widgets/MessageService.h"
#include "widgets/ReadableText.h"
#include "widgets/TextTableApply.h"
#include "widgets/Widgets.h"
#include "widgets/WindowPlacement.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>

namespace {

// The desktop's own text colour (black on a light palette).
const QColor kStoredColour;
const QColor kChangedColour(0, 0, 255);

// The message texts of the warranty OK, shared by every window of the run
// and replaced at each show.
QHash<QString, QString>& messageTexts() {
    static QHash<QString, QString> texts;
    return texts;
}

// The program's own date form (5.3.2007), as everywhere else; the system's
// short format may give a two-digit year.
QString shortDate(const QDate& date) {
    return DateForm::format(date);
}

// Two text lines, the document's margins and the frame.
int serialFieldHeight(const MemoText* memo) {
    const int margins = 2 * int(memo->document()->documentMargin()) + 2 * memo->frameWidth();
    return qMax(21, 2 * memo->fontMetrics().lineSpacing() + margins + 2);
}

} // namespace

TextTable TFormZaruka::texts() {
    return warrantyWindowTexts();
}

static const TextTableRegistry::Registration registration("TFormZaruka", &TFormZaruka::texts);

QString TFormZaruka::messageText(const QString& key) {
    return messageTexts().value(key);
}

TFormZaruka::TFormZaruka(QWidget* parent, const QString& owner)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::TFormZaruka>()) {
    ui->setupUi(this);
    m_formSize = size();
    m_owner = owner;
    // Every slot's tab at once, in as many rows as the texts need.
    ui->PageControl1Tabs->setPages(ui->PageControl1);
    for (int i = 0; i < ComponentSlotCount; ++i)
        prepareTab(i);
    applyDesignTexts(this, texts());
    fitTabRows();

    connect(ui->BtnZavrit, &QPushButton::clicked, this, &TFormZaruka::BtnZavritClick);
    connect(ui->PageControl1, &QTabWidget::currentChanged, this, &TFormZaruka::makeCurrentOkDefault);
    reportErrors(this, [this] { return FormCreate(); });
    guardUnloadedDates();
    makeCurrentOkDefault();
    fitTabRows();
}

TFormZaruka::~TFormZaruka() = default;

// The window keeps the form's width; it grows from the form's height by the
// rows of tabs beyond the one a single strip would take.
void TFormZaruka::fitTabRows() {
    const QMargins margins = layout()->contentsMargins();
    ui->PageControl1Tabs->refresh();
    const int tabs =
        ui->PageControl1Tabs->heightForWidth(m_formSize.width() - margins.left() - margins.right());
    const int oneRow = ui->PageControl1Tabs->heightForWidth(100000);
    setFixedSize(m_formSize.width(), m_formSize.height() + tabs - oneRow);
}

void TFormZaruka::prepareTab(int i) {
    const ComponentSlot& slot = componentSlots()[i];
    m_slots[i] = qobject_cast<WarrantyTabPage*>(ui->PageControl1->widget(i));
    Q_ASSERT(m_slots[i] && m_slots[i]->objectName() == QLatin1String("Tab") + QLatin1String(slot.key));
    WarrantyTabPage& c = *m_slots[i];
    c.nameControls(slot, warrantyTabDesigns()[i]);
    c.SpinEdit->setRange(WarrantyFiles::MinPeriod, WarrantyFiles::MaxPeriod);
    c.SpinEdit->setValue(WarrantyFiles::DefaultPeriod);
    c.SpinEdit->setTypedInput(qstrcmp(slot.key, "ZakladniDeska") != 0);
    // Enter starts a new line in the serial field: two lines show, so the
    // line before the caret stays in view, and a scroll bar reaches any
    // further ones.
    c.MemoSN->document()->setDocumentMargin(1);
    c.MemoSN->setFixedHeight(serialFieldHeight(c.MemoSN));

    // Design state: no warranty, nothing loaded, the period remembered.
    c.MonthCalendarOd->setTodayCircle(qstrcmp(slot.key, "HerniZarizeni") == 0 ||
                                      qstrcmp(slot.key, "Monitor") == 0);
    c.MonthCalendarDo->setTodayCircle(c.MonthCalendarOd->todayCircle());
    setWarrantyControlsEnabled(i, false);
    setDateDisplayShown(i, false);
    c.BtnOKSN->setEnabled(false);
    setSerialColour(i, kChangedColour);
    m_period[i] = WarrantyFiles::DefaultPeriod;

    connect(c.MonthCalendarOd, &WarrantyCalendar::calendarClicked, this,
            [this, i] { MonthCalendarOdClick(i); });
    connect(c.MonthCalendarDo, &WarrantyCalendar::calendarClicked, this,
            [this, i] { MonthCalendarDoClick(i); });
    connect(c.SpinEdit, &WarrantyPeriodEdit::periodTextChanged, this, [this, i] { SpinEditChange(i); });
    connect(c.CBZapamatovat, &QCheckBox::toggled, this, [this, i] { CBZapamatovatClick(i); });
    connect(c.CBNeniZaruka, &QCheckBox::toggled, this, [this, i] { CBNeniZarukaClick(i); });
    connect(c.BtnOK, &QPushButton::clicked, this, [this, i] { BtnOKClick(i); });
    connect(c.MemoSN, &QPlainTextEdit::textChanged, this, [this, i] { MemoSNChange(i); });
    connect(c.BtnOKSN, &QPushButton::clicked, this, [this, i] { BtnOKSNClick(i); });
    connect(c.BtnPoznamka, &QPushButton::clicked, this, [this, i] { BtnPoznamkaClick(i); });
    // Enter in a calendar presses the tab's OK, as everywhere on the tab but the serial field.
    for (WarrantyCalendar* calendar : {c.MonthCalendarOd, c.MonthCalendarDo})
        if (auto* view = calendar->findChild<QTableView*>())
            view->installEventFilter(this);
}

QString TFormZaruka::owner() const {
    return m_owner;
}

void TFormZaruka::takeFiles() {
    for (int i = 0; i < ComponentSlotCount; ++i)
        m_written.take(warrantyPaths(i) + serialPaths(i));
}

QStringList TFormZaruka::warrantyPaths(int i) const {
    const ComponentSlot& slot = componentSlots()[i];
    return {OwnerRecord::storedPath(owner(), slot.settingsFile()),
            OwnerRecord::storedPath(owner(), slot.warrantyFile())};
}

QStringList TFormZaruka::serialPaths(int i) const {
    return {OwnerRecord::storedPath(owner(), componentSlots()[i].serialFile())};
}

// Creation: the flags, tabs and periods from the settings and presence
// files, the upkeep of the settings files, the calendar options, then the
// dates, serial numbers and note buttons. A malformed date or a settings
// file that cannot be written ends it there.
Status TFormZaruka::FormCreate() {
    for (WarrantyTabPage* c : m_slots) {
        c->MonthCalendarOd->setSelectedDate(Clock::today());
        c->MonthCalendarDo->setSelectedDate(Clock::today());
        c->SpinEdit->setValue(WarrantyFiles::DefaultPeriod);
    }
    // A name that could leave the data folder reads as an owner without
    // any of these files; nothing is written under it either.
    const bool usable = OwnerRecord::isSafeName(owner());
    if (usable)
        takeFiles();
    loadFlags(usable ? owner() : QString());
    if (usable) {
        if (const Status erased = eraseUnusedWarrantySections(owner()); !erased)
            return erased.failure();
        // The window's own upkeep is no other writer's change.
        takeFiles();
    }
    applyCalendarOptions();
    if (!usable)
        return {};
    const Result<QStringList> unreadable = loadDatesAndSerials(owner(), readWarrantyDates(owner()));
    if (!unreadable)
        return unreadable.failure();
    for (int i = 0; i < ComponentSlotCount; ++i)
        updateNoteButton(i);
    if (!unreadable->isEmpty())
        return FileMessages::notReadNotWritten(unreadable->join(QStringLiteral(", ")));
    return {};
}

// An empty owner stands for one without any file.
void TFormZaruka::loadFlags(const QString& owner) {
    const auto& table = componentSlots();
    std::array<WarrantyFiles::Settings, ComponentSlotCount> settings{};
    for (int i = 0; i < ComponentSlotCount; ++i) {
        WarrantyTabPage& c = *m_slots[i];
        if (!owner.isEmpty())
            settings[i] = WarrantyFiles::readSettings(owner, table[i]);
        c.CBZapamatovat->setChecked(settings[i].remember);
        const bool present = !owner.isEmpty() && WarrantyFiles::hasComponent(owner, table[i]);
        ui->PageControl1->setTabVisible(i, present);
        if (!present)
            continue;
        c.CBNeniZaruka->setChecked(settings[i].noWarranty);
        const bool warranty = !c.CBNeniZaruka->isChecked();
        setWarrantyControlsEnabled(i, warranty);
        setDateDisplayShown(i, warranty);
    }
    for (int i = 0; i < ComponentSlotCount; ++i) {
        if (ui->PageControl1->isTabVisible(i)) {
            ui->PageControl1->setCurrentIndex(i);
            break;
        }
    }
    for (int i = 0; i < ComponentSlotCount; ++i)
        if (m_slots[i]->CBZapamatovat->isChecked())
            m_slots[i]->SpinEdit->setValue(settings[i].period);
}

void TFormZaruka::applyCalendarOptions() {
    if (Settings::read(SettingsOption::ShowWeekNumbers))
        for (WarrantyTabPage* c : m_slots) {
            c->MonthCalendarOd->setWeekNumbers(true);
            c->MonthCalendarDo->setWeekNumbers(true);
        }
    // Only the start calendars take the footer and the circle; a 0 switches nothing off.
    if (Settings::read(SettingsOption::ShowToday))
        for (WarrantyTabPage* c : m_slots)
            c->MonthCalendarOd->setTodayFooter(true);
    if (Settings::read(SettingsOption::ShowCircle))
        for (WarrantyTabPage* c : m_slots)
            c->MonthCalendarOd->setTodayCircle(true);
}

Result<QStringList> TFormZaruka::loadDatesAndSerials(const QString& owner, const WarrantyDates& dates) {
    const auto& table = componentSlots();
    QStringList unreadable;
    for (int i = 0; i < ComponentSlotCount; ++i) {
        WarrantyTabPage& c = *m_slots[i];
        // Its OK refuses to store over them; said here, before anyone types.
        bool datesUnreadable = false;
        for (const QString& path : warrantyPaths(i))
            if (DetailFile::read(path).unreadable) {
                unreadable.append(path);
                datesUnreadable = datesUnreadable || path.endsWith(table[i].warrantyFile());
            }
        const WarrantyDates::Slot& loaded = dates.perSlot[i];
        if (loaded.hasFile) {
            if (loaded.from) {
                showStart(i, *loaded.from);
                c.MonthCalendarOd->setSelectedDate(*loaded.from);
            }
            if (loaded.to) {
                showEnd(i, *loaded.to);
                c.MonthCalendarDo->setSelectedDate(*loaded.to);
            }
            // A dates file that could not be read holds no date to call malformed.
            if (i == dates.stoppedAt)
                return datesUnreadable
                           ? FileMessages::notReadNotWritten(unreadable.join(QStringLiteral(", ")))
                           : *dates.malformed;
            m_period[i] = c.SpinEdit->periodOf(c.SpinEdit->text());
        }
        const DetailFile::Stored serial = WarrantyFiles::readSerial(owner, table[i]);
        if (!serial.text.isEmpty())
            c.MemoSN->setText(serial.text);
        c.MemoSN->selectAll();
        setSerialColour(i, kStoredColour);
        if (serial.unreadable) {
            // Shown empty, and never stored over.
            m_serialUnreadable[i] = true;
            c.MemoSN->setReadOnly(true);
            c.BtnOKSN->setEnabled(false);
            unreadable.append(OwnerRecord::storedPath(owner, table[i].serialFile()));
        }
    }
    return unreadable;
}

// A date display without loaded dates would let OK store dates nobody
// saw: it is hidden, so OK asks for a start date first. A slot whose dates
// file was not read (after a malformed date) keeps its OK disabled, so no
// status is computed from dates that were never loaded.
void TFormZaruka::guardUnloadedDates() {
    const QString key = owner();
    const bool usable = OwnerRecord::isSafeName(key);
    for (int i = 0; i < ComponentSlotCount; ++i) {
        WarrantyTabPage& c = *m_slots[i];
        const bool loaded = m_shownStart[i] && m_shownEnd[i];
        if (loaded)
            continue;
        if (!c.LabelDatumOd->isHidden())
            setDateDisplayShown(i, false);
        if (usable && WarrantyFiles::hasDates(key, componentSlots()[i]))
            c.BtnOK->setEnabled(false);
    }
}

void TFormZaruka::setWarrantyControlsEnabled(int i, bool enabled) {
    WarrantyTabPage& c = *m_slots[i];
    for (QWidget* w :
         std::initializer_list<QWidget*>{c.startCaption, c.endCaption, c.MonthCalendarOd, c.MonthCalendarDo,
                                         c.explanation, c.CBZapamatovat, c.BtnOK})
        w->setEnabled(enabled);
}

void TFormZaruka::setDateDisplayShown(int i, bool shown) {
    WarrantyTabPage& c = *m_slots[i];
    for (QWidget* w : {c.startDateCaption, c.LabelDatumOd, c.endDateCaption, c.LabelDatumDo})
        w->setVisible(shown);
}

void TFormZaruka::showStart(int i, const QDate& date) {
    m_shownStart[i] = date;
    m_slots[i]->LabelDatumOd->setText(shortDate(date));
}

void TFormZaruka::showEnd(int i, const QDate& date) {
    m_shownEnd[i] = date;
    m_slots[i]->LabelDatumDo->setText(shortDate(date));
}

void TFormZaruka::setSerialColour(int i, const QColor& colour) {
    ReadableText::setTextColours(m_slots[i]->MemoSN, colour, colour);
}

void TFormZaruka::updateNoteButton(int i) {
    const QString key = owner();
    showNotePresence(i, OwnerRecord::isSafeName(key) && WarrantyFiles::hasNote(key, componentSlots()[i]));
}

void TFormZaruka::showNotePresence(int i, bool present) {
    setBold(m_slots[i]->BtnPoznamka, present);
}

void TFormZaruka::makeCurrentOkDefault() {
    const int current = ui->PageControl1->currentIndex();
    if (current >= 0 && current < ComponentSlotCount)
        m_slots[current]->BtnOK->setDefault(true);
}

void TFormZaruka::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormZaruka::FormShow() {
    const QHash<QString, QString> read = applyTextTable(this, texts(), LanguageFile::current());
    for (const char* key : {"WarrantyNotSet", "WarrantySaved", "WarrantyDisabled"})
        messageTexts().insert(QLatin1String(key), read.value(QLatin1String(key)));
    const QString today = read.value(QStringLiteral("TodayFooter"));
    const QLocale locale(localeLanguage(currentLanguage()));
    for (WarrantyTabPage* c : m_slots) {
        c->MonthCalendarOd->setFooterCaption(today);
        c->MonthCalendarDo->setFooterCaption(today);
        c->MonthCalendarOd->setLanguageLocale(locale);
        c->MonthCalendarDo->setLanguageLocale(locale);
    }
    fitTabRows();
    WindowPlacement::centreOnScreen(this);
}

bool TFormZaruka::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            const int current = ui->PageControl1->currentIndex();
            if (current >= 0 && current < ComponentSlotCount && m_slots[current]->BtnOK->isEnabled())
                m_slots[current]->BtnOK->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFormZaruka::MonthCalendarOdClick(int i) {
    WarrantyTabPage& c = *m_slots[i];
    const QDate start = c.MonthCalendarOd->selectedDate();
    const QDate end = WarrantyFiles::endDate(start, m_period[i]);
    c.MonthCalendarDo->setSelectedDate(end);
    setDateDisplayShown(i, true);
    showStart(i, start);
    showEnd(i, end);
}

void TFormZaruka::MonthCalendarDoClick(int i) {
    showEnd(i, m_slots[i]->MonthCalendarDo->selectedDate());
}

void TFormZaruka::SpinEditChange(int i) {
    const WarrantyPeriodEdit* spin = m_slots[i]->SpinEdit;
    m_period[i] = spin->periodOf(spin->text());
}

void TFormZaruka::CBZapamatovatClick(int i) {
    WarrantyTabPage& c = *m_slots[i];
    const bool remember = c.CBZapamatovat->isChecked();
    if (!remember)
        c.SpinEdit->setValue(WarrantyFiles::DefaultPeriod);
    for (QWidget* w : std::initializer_list<QWidget*>{c.SpinEdit, c.periodCaption, c.unitCaption})
        w->setEnabled(remember);
}

void TFormZaruka::CBNeniZarukaClick(int i) {
    WarrantyTabPage& c = *m_slots[i];
    if (!c.CBNeniZaruka->isChecked()) {
        m_period[i] = c.SpinEdit->periodOf(c.SpinEdit->text());
        setWarrantyControlsEnabled(i, true);
        c.MonthCalendarOd->setSelectedDate(Clock::today());
        return;
    }
    c.CBZapamatovat->setChecked(false);
    // The OK button keeps its state, so that OK can cancel the warranty.
    const bool ok = c.BtnOK->isEnabled();
    setWarrantyControlsEnabled(i, false);
    c.BtnOK->setEnabled(ok);
    setDateDisplayShown(i, false);
    c.MonthCalendarOd->setSelectedDate(Clock::today());
    c.MonthCalendarDo->setSelectedDate(Clock::today());
}

void TFormZaruka::BtnOKClick(int i) {
    reportErrors(this, [this, i]() -> Status {
        WarrantyTabPage& c = *m_slots[i];
        const ComponentSlot& slot = componentSlots()[i];
        const bool noWarranty = c.CBNeniZaruka->isChecked();
        const bool dated = !c.LabelDatumOd->isHidden() && m_shownStart[i] && m_shownEnd[i];
        // Held from the check for another writer to the last rename.
        std::optional<WriterLock> lock;
        if (noWarranty || dated) {
            lock.emplace();
            if (const Status held = lock->require(); !held)
                return held.failure();
            if (!m_written.confirm(this, warrantyPaths(i)))
                return {};
        }
        if (!noWarranty && dated) {
            if (const Status saved = WarrantyFiles::saveWarranty(
                    owner(), slot, c.SpinEdit->periodOf(c.SpinEdit->text()), c.CBZapamatovat->isChecked(),
                    *m_shownStart[i], *m_shownEnd[i]);
                !saved)
                return saved.failure();
            m_written.take(warrantyPaths(i));
            showInfo(this, messageText(QStringLiteral("WarrantySaved")));
        } else if (noWarranty) {
            if (const Status removed = WarrantyFiles::removeWarranty(owner(), slot); !removed)
                return removed.failure();
            m_written.take(warrantyPaths(i));
            showInfo(this, messageText(QStringLiteral("WarrantyDisabled")));
            emit warrantyStatusChanged(slot, std::nullopt);
            c.BtnOK->setEnabled(false);
        } else {
            // Refuses an unusable name before the message.
            if (const Result<QString> path = OwnerRecord::dataPath(owner(), slot.warrantyFile()); !path)
                return path.failure();
            showInfo(this, messageText(QStringLiteral("WarrantyNotSet")));
        }
        if (WarrantyFiles::hasDates(owner(), slot))
            emit warrantyStatusChanged(slot,
                                       warrantyStatus(Clock::today(), c.MonthCalendarDo->selectedDate()));
        return {};
    });
}

void TFormZaruka::MemoSNChange(int i) {
    setSerialColour(i, kChangedColour);
    m_slots[i]->BtnOKSN->setEnabled(!m_serialUnreadable[i]);
}

void TFormZaruka::BtnOKSNClick(int i) {
    if (m_serialUnreadable[i])
        return;
    reportErrors(this, [this, i]() -> Status {
        WarrantyTabPage& c = *m_slots[i];
        const WriterLock lock;
        if (const Status held = lock.require(); !held)
            return held.failure();
        if (!m_written.confirm(this, serialPaths(i)))
            return {};
        if (const Status saved = WarrantyFiles::saveSerial(owner(), componentSlots()[i], c.MemoSN->text());
            !saved)
            return saved.failure();
        m_written.take(serialPaths(i));
        setSerialColour(i, kStoredColour);
        c.BtnOKSN->setEnabled(false);
        return {};
    });
}

void TFormZaruka::BtnPoznamkaClick(int i) {
    WarrantyNotes::openSlotNotes(*this, componentSlots()[i],
                                 [this, i](bool present) { showNotePresence(i, present); });
}

void TFormZaruka::BtnZavritClick() {
    reject();
}
