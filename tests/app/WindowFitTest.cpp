// Every caption of every window fits its control in every language: labels,
// buttons, check boxes, radio buttons, group box titles and the day names of
// the month calendars, measured with DejaVu Sans loaded from its file so the
// result does not depend on the fonts of the machine.
#include "AppTest.h"
#include "support/Controls.h"
#include "support/WindowShots.h"

#include "app/GlyphButton.h"
#include "app/TFormAktualizace.h"
#include "app/TFormExportImport.h"
#include "app/TFormHeslo.h"
#include "app/TFormNastaveni.h"
#include "app/TFormOEMInfo.h"
#include "app/TFormOProgramu.h"
#include "app/TFormOsobniUdaje.h"
#include "app/TFormStart.h"
#include "app/TFormVypocetOdmeny.h"
#include "app/WindowWiring.h"
#include "common/Language.h"
#include "core/record/ComponentSlot.h"
#include "core/start/LanguageSelection.h"
#include "details/TFormPoznamky.h"
#include "details/TFormPoznamkySlot.h"
#include "details/TFormSeriovaCisla.h"
#include "details/TFormUzivatelskeProfily.h"
#include "details/TFormZakladniDeskaDetaily.h"
#include "details/TFormZaruka.h"
#include "record/ColumnHeading.h"
#include "record/TFormHlavni.h"
#include "record/WorkMode.h"
#include "widgets/Memo.h"
#include "widgets/WrapLabel.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <functional>
#include <memory>

namespace {

// Folder the DejaVu Sans regular and bold files are loaded from once per suite. SetUp then fails
// every case unless the family is known, whether from these files or from the system.
const char* const kFontFolder = "/usr/share/fonts/truetype/dejavu/";

// Room a push button keeps on each side of its caption inside its frame.
constexpr int kButtonPadding = 3;
// A text's bounding box rounds the font's fractional ascent and descent up
// separately, one pixel more than the line the label itself asks for.
constexpr int kRounding = 1;
// The least room between a caption and the next control in its row.
constexpr int kGap = 3;

// Returns a caption as it is drawn: each "&&" becomes one literal "&" and every other "&" is
// dropped. For example, "&Save && Exit" becomes "Save \x01 Exit", then "Save \x01 Exit" again
// after the removal, then "Save & Exit".
QString plainCaption(QString text) {
    // A lone "&" marks a mnemonic and is not drawn.
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    // The doubled pairs are already set aside as \x01, so this removes only mnemonic markers.
    text.remove(QLatin1Char('&'));
    // Each set-aside pair comes back as a single literal ampersand.
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// Shown in the window once its tab page is the current one.
bool shownInWindow(const QWidget* widget, const QWidget* window) {
    // isVisibleTo looks at every ancestor up to the window. A control on a tab page that is not
    // current, or under any hidden parent, therefore counts as not shown and is skipped.
    return widget->isVisibleTo(window);
}

// True when an ancestor below the window is a spin box, combo box or calendar, because Qt builds
// and sizes the child widgets of those itself. The walk stops at the window, so the window's own
// type never counts.
bool insideInternalsOf(const QWidget* widget, const QWidget* window) {
    for (const QWidget* p = widget->parentWidget(); p && p != window; p = p->parentWidget()) {
        if (qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p))
            return true;
        // The calendar's own footer label is ours; the rest is Qt's.
        if (qobject_cast<const QCalendarWidget*>(p) &&
            widget->objectName() != QLatin1String("qt_calendar_footer"))
            return true;
    }
    return false;
}

// Builds the start of a fault line as objectName (ClassName) "caption", so a failing expectation
// names the control that did not fit.
QString describe(const QWidget* widget, const QString& text) {
    return QStringLiteral("%1 (%2) \"%3\"")
        .arg(widget->objectName(), QString::fromLatin1(widget->metaObject()->className()), text);
}

// A label fails when its text, measured with the flags it is drawn with, is wider than its
// contents area or more than kRounding pixels taller.
void checkLabel(const QLabel* label, QStringList& faults) {
    // An empty label or one showing a pixmap draws no text, so there is nothing to measure.
    if (label->text().isEmpty() || !label->pixmap().isNull())
        return;
    // contentsRect leaves out the frame and margins, so it is the area the text is actually drawn
    // in.
    const QRect room = label->contentsRect();
    // Combining the label's own alignment with its wrap setting makes the measurement break lines
    // where the label breaks them.
    int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    // A label that breaks long words says so; a column heading may move its
    // later parts to the right.
    if (const auto* wrapping = qobject_cast<const WrapLabel*>(label))
        flags = wrapping->textFlags();
    // Giving the label's width and a huge height lets wrapped text grow downward freely. The
    // needed height then counts every line, and a single word wider than the label shows up as a
    // needed width above the room.
    QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, room.width(), 100000), flags, label->text());
    // The heading's extra widening is added because its later parts are drawn further right than
    // the plain text measurement places them.
    if (const auto* heading = qobject_cast<const ColumnHeadingLabel*>(label))
        needed.setWidth(needed.width() + heading->widening());
    // The height gets one pixel of slack for rounding. For example, a 14-pixel-high contents area
    // accepts a 15-pixel bounding box but not a 16-pixel one.
    if (needed.width() > room.width() || needed.height() > room.height() + kRounding)
        faults << describe(label, label->text()) + QStringLiteral(": needs %1x%2, has %3x%4")
                                                       .arg(needed.width())
                                                       .arg(needed.height())
                                                       .arg(room.width())
                                                       .arg(room.height());
}

// Measures the captions of push buttons, check boxes and radio buttons against the contents
// rectangle their style reports. Any other button kind returns unchecked. Glyph buttons are
// measured wrapped below their icon. Check boxes and radio buttons are also checked against the
// next control in their row.
void checkButton(const QAbstractButton* button, QStringList& faults) {
    const QString text = plainCaption(button->text());
    // A caption that is empty once mnemonics are removed, such as a lone "&", draws nothing and is
    // skipped.
    if (text.isEmpty())
        return;
    // The option carries the button's state, font, caption and size, so the style computes the
    // contents area this particular button really has.
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.rect = button->rect();
    // Push buttons are the default case and keep kButtonPadding on each side.
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    int padding = kButtonPadding;
    if (qobject_cast<const QCheckBox*>(button)) {
        element = QStyle::SE_CheckBoxContents;
        // A check box or radio button caption starts right after its indicator, so no extra side
        // room is required.
        padding = 0;
    } else if (qobject_cast<const QRadioButton*>(button)) {
        element = QStyle::SE_RadioButtonContents;
        padding = 0;
    } else if (!qobject_cast<const QPushButton*>(button)) {
        return;
    }
    // The room comes from the button's own style, so it already excludes the frame or indicator
    // that style draws.
    QRect room = button->style()->subElementRect(element, &option, button);
    const QFontMetrics metrics = button->fontMetrics();
    // The start window's buttons: the glyph above a caption that wraps.
    if (qobject_cast<const GlyphButton*>(button)) {
        // The caption area loses 4 pixels at each side and starts 4 pixels below the glyph. For
        // example, a 100x90 room with a 32-pixel icon leaves 92 pixels of width and 90 - 36 = 54
        // pixels of height.
        room.adjust(4, button->iconSize().height() + 4, -4, 0);
        // Centered, wrapped and with mnemonics shown, the way the caption is laid out below the
        // glyph.
        const int flags = Qt::AlignHCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
        // The raw caption is measured with TextShowMnemonic, so a mnemonic "&" adds no width.
        const QRect needed = metrics.boundingRect(QRect(0, 0, room.width(), 100000), flags, button->text());
        if (needed.width() > room.width() || needed.height() > room.height() + kRounding)
            faults << describe(button, text) + QStringLiteral(": needs %1x%2 below its glyph, has %3x%4")
                                                   .arg(needed.width())
                                                   .arg(needed.height())
                                                   .arg(room.width())
                                                   .arg(room.height());
        // A glyph button has now been fully checked; the single-line rules below do not apply to
        // it.
        return;
    }
    // Other buttons draw their caption on one line, so the box is unbounded in both directions and
    // only the caption's own extent is measured.
    const QRect needed =
        metrics.boundingRect(QRect(0, 0, 100000, 100000), Qt::TextShowMnemonic, button->text());
    // An icon takes its width plus 4 pixels of spacing beside the caption; a button without one
    // needs nothing extra.
    const int iconWidth = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
    // A check box or radio button caption keeps clear of the control to
    // its right in the same row.
    if (padding == 0 && button->parentWidget()) {
        // The caption's right end in the parent's coordinates. For example, a button at x 10 whose
        // contents start at 20 with an 80-pixel caption ends at 110, so a sibling starting at x
        // 112 fails because 110 + 3 > 112.
        const int textEnd = button->x() + room.left() + needed.width();
        for (const QWidget* sibling :
             button->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // The sibling's geometry is also in the parent's coordinates, the same as textEnd.
            const QRect other = sibling->geometry();
            // Only visible siblings that start to the right of the button and overlap its rows
            // vertically count as the next control in the row.
            if (sibling == button || sibling->isHidden() || other.x() <= button->x() ||
                other.bottom() < button->y() || other.top() > button->geometry().bottom())
                continue;
            if (textEnd + kGap > other.x())
                faults << describe(button, text) + QStringLiteral(": caption ends at %1, %2 starts at %3")
                                                       .arg(textEnd)
                                                       .arg(sibling->objectName())
                                                       .arg(other.x());
        }
    }
    // A push button needs caption, icon and padding within its room. For example, a 60-pixel
    // caption without an icon needs 66 pixels.
    if (needed.width() + iconWidth + 2 * padding > room.width() ||
        needed.height() > room.height() + kRounding)
        faults << describe(button, text) + QStringLiteral(": needs %1x%2, has %3x%4")
                                               .arg(needed.width() + iconWidth + 2 * padding)
                                               .arg(needed.height())
                                               .arg(room.width())
                                               .arg(room.height());
}

// The title rectangle is the one the style gives the group box's label. It fails if it reaches
// outside the box or is narrower than the caption's advance without mnemonic markers.
void checkGroupBox(const QGroupBox* box, QStringList& faults) {
    if (box->title().isEmpty())
        return;
    // The option is filled with the box's title, alignment, size and both frame and label
    // subcontrols, so the style places the title for this box.
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.textAlignment = box->alignment();
    option.rect = box->rect();
    const QRect title =
        box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    // plainCaption drops the mnemonic markers, which take no width when drawn.
    const int needed = box->fontMetrics().horizontalAdvance(plainCaption(box->title()));
    if (!box->rect().contains(title) || title.width() < needed)
        faults << describe(box, box->title()) +
                      QStringLiteral(": title needs %1 px from x %2, box is %3 wide")
                          .arg(needed)
                          .arg(title.x())
                          .arg(box->width());
}

// The day names above the month are drawn in the cells of the calendar's
// table, with a small margin at either side.
void checkCalendar(const QCalendarWidget* calendar, QStringList& faults) {
    // The calendar's month grid is its table view child. A calendar without a day-name header has
    // nothing to measure.
    const auto* view = calendar->findChild<QTableView*>();
    if (!view || calendar->horizontalHeaderFormat() == QCalendarWidget::NoHorizontalHeader)
        return;
    // When week numbers are shown they take column 0, and the seven day names start at column 1.
    const int firstDayColumn = calendar->verticalHeaderFormat() == QCalendarWidget::NoVerticalHeader ? 0 : 1;
    // The margin is the style's focus frame margin plus one pixel, applied at both sides. For
    // example, a metric of 2 gives 3 pixels per side, so a 20-pixel name needs 26.
    const int margin = calendar->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    for (int column = firstDayColumn; column < firstDayColumn + 7; ++column) {
        // Row 0 of the grid's model holds the day names.
        const QModelIndex cell = view->model()->index(0, column);
        const QString name = view->model()->data(cell).toString();
        // A font given by the model for that cell is used; without one the view's font is used.
        const QVariant font = view->model()->data(cell, Qt::FontRole);
        const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : view->font());
        const int needed = metrics.horizontalAdvance(name) + 2 * margin;
        if (needed > view->columnWidth(column))
            faults << describe(calendar, name) + QStringLiteral(": day name needs %1 px, column is %2")
                                                     .arg(needed)
                                                     .arg(view->columnWidth(column));
    }
}

// Walks every descendant of the window, not only direct children. It skips controls not shown and
// controls Qt builds inside composite widgets, then runs the check of the first type the widget
// matches, in the order labels, buttons, group boxes, calendars.
QStringList faultsOfShownControls(QWidget* window) {
    QStringList faults;
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (const QWidget* widget : widgets) {
        if (!shownInWindow(widget, window) || insideInternalsOf(widget, window))
            continue;
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            checkLabel(label, faults);
        else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            checkButton(button, faults);
        else if (const auto* box = qobject_cast<const QGroupBox*>(widget))
            checkGroupBox(box, faults);
        else if (const auto* calendar = qobject_cast<const QCalendarWidget*>(widget))
            checkCalendar(calendar, faults);
    }
    return faults;
}

// Every page of every tab widget in turn, so controls on pages that are not
// the current one are laid out and measured too.
QStringList faultsOfWindow(QWidget* window) {
    // Controls on the pages that are current when the window opens come first.
    QStringList faults = faultsOfShownControls(window);
    // findChildren is recursive, so tab widgets nested inside tab pages are walked too.
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        const int current = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            // The current page was measured above, and hidden tabs cannot be shown, so both are
            // skipped.
            if (i == current || !tabs->isTabVisible(i))
                continue;
            tabs->setCurrentIndex(i);
            // Processing events lets the newly current page become visible and lay itself out
            // before it is measured.
            QApplication::processEvents();
            // Only the page's own descendants are measured. The contains check reports a fault
            // measured twice, such as one on a nested tab widget's page, just once.
            for (const QString& fault : faultsOfShownControls(tabs->widget(i)))
                if (!faults.contains(fault))
                    faults << fault;
        }
        // The original page is made current again, so later measurements and the window shots see
        // the window as it opened.
        tabs->setCurrentIndex(current);
    }
    return faults;
}

// Needed before WindowCase, whose opener takes the fixture by reference.
class WindowFitTest;

// One window state to test. name becomes the test's name suffix and part of the shot names. open
// builds the window for the fixture; an empty pointer means the fixture's main window is the one
// measured.
struct WindowCase {
    const char* name;
    std::function<std::unique_ptr<QWidget>(WindowFitTest&)> open;
};

class WindowFitTest : public AppTest, public ::testing::WithParamInterface<WindowCase> {
public:
    // Runs once for the whole suite, so the font files are registered before any case sets the
    // application font.
    static void SetUpTestSuite() {
        for (const char* file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"})
            QFontDatabase::addApplicationFont(QLatin1String(kFontFolder) + QLatin1String(file));
    }

    // The main window, holding an owner whose every slot has hardware.
    TFormHlavni& mainWindow(bool editable = true) {
        // The main window is created and wired to the start placeholder once per test and then
        // reused across languages and later calls. Each call only resets the owner text and
        // whether that field is enabled; false gives the read-only view.
        if (!m_main) {
            m_main = std::make_unique<TFormHlavni>();
            WindowWiring::connectMainWindow(*m_main, m_start.get());
        }
        control<MemoLine>(*m_main, "MemoMajitel")->setText(QStringLiteral("Jan"));
        control<MemoLine>(*m_main, "MemoMajitel")->setEnabled(editable);
        return *m_main;
    }
    // Writes a file in the data folder named after the owner the main window is given plus suffix,
    // so windows opened for that owner find it.
    void storeOwnerFile(const QString& suffix, const QByteArray& bytes) {
        writeFileBytes(TestEnv::dataFolder() + QStringLiteral("Jan") + suffix, bytes);
    }

protected:
    // Saves the application font before replacing it with 9-point DejaVu Sans. Maps the form font
    // family to DejaVu Sans, stores an owner, creates the start placeholder and writes each
    // component slot's presence file so every slot has hardware.
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_TRUE(QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")))
            << "fonts-dejavu-core is missing (scripts/deps.sh installs it)";
        m_appFont = QApplication::font();
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSize(9);
        QApplication::setFont(font);
        QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"));
        // An owner is stored, so the main window's creation shows no first-use notice.
        writeFileBytes(TestEnv::documentsFolder() + QStringLiteral("Stored_Majitel.maj"), "Stored");
        // The placeholder only carries the start window's object name for the main window's
        // wiring.
        m_start = std::make_unique<QWidget>();
        m_start->setObjectName(QStringLiteral("FormStart"));
        for (const ComponentSlot& slot : componentSlots())
            storeOwnerFile(QLatin1String(slot.presenceFile), "x");
    }
    // Destroys the windows first, then undoes the font substitution and restores the saved
    // application font, so the next test starts from the font state SetUp found.
    void TearDown() override {
        m_window.reset();
        m_main.reset();
        m_start.reset();
        QFont::removeSubstitutions(QStringLiteral("Tahoma"));
        QApplication::setFont(m_appFont);
        AppTest::TearDown();
    }

    // The window a case returns for the current language; it is reset after each language.
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<QWidget> m_start;
    // Kept for the whole test, so main window cases measure the same window in every language.
    std::unique_ptr<TFormHlavni> m_main;
    // The application font SetUp replaced, restored by TearDown.
    QFont m_appFont;
};

template <typename T> std::unique_ptr<QWidget> make() {
    return std::make_unique<T>();
}

// A window already on the screen, for states reached while it is shown.
template <typename T> std::unique_ptr<QWidget> shownNow() {
    // Showing and processing events first lets the window reach its shown state before a case
    // changes which controls are visible.
    auto window = make<T>();
    window->show();
    QApplication::processEvents();
    return window;
}

// A detail window as its opener makes it: for the owner of the main window.
template <typename T> std::unique_ptr<QWidget> makeForOwner(TFormHlavni& main) {
    // Chooses at compile time between the constructor that also takes whether the owner is
    // editable and the one that takes only the owner.
    if constexpr (std::is_constructible_v<T, QWidget*, QString, bool>)
        return std::make_unique<T>(nullptr, main.currentOwner(), main.ownerEditable());
    else
        return std::make_unique<T>(nullptr, main.currentOwner());
}

// A stored administrator password longer than the line it is shown on.
const QByteArray kLongPassword = "Heslo-administratora-pocitace-v-kancelari-2007-Praha";

// Each entry becomes one instance of the parameterized test. Entries that return an empty pointer
// measure the main window in the state they leave it.
const WindowCase kWindows[] = {
    {"Start",
     [](WindowFitTest&) {
         // The start window takes the stored language.
         EXPECT_TRUE(LanguageSelection::store(currentLanguage()));
         // The language is stored before the window is built, and a failed store is reported
         // without stopping the case.
         auto start = std::make_unique<TFormStart>();
         return std::unique_ptr<QWidget>(std::move(start));
     }},
    {"MainAddMode",
     [](WindowFitTest& t) {
         t.mainWindow();
         // An empty pointer tells the test to measure the fixture's main window.
         return std::unique_ptr<QWidget>();
     }},
    {"MainAddNewOwner",
     [](WindowFitTest& t) {
         // Switches the main window into its add-new-owner mode before it is measured.
         t.mainWindow().enterWorkMode(WorkMode::AddNewOwner);
         return std::unique_ptr<QWidget>();
     }},
    {"MainViewingOwner",
     [](WindowFitTest& t) {
         // A stored owner shown read-only: every input disabled yet readable.
         TFormHlavni& main = t.mainWindow();
         // A long serial value checks that the field still fits once filled in.
         control<MemoText>(main, "MemoOSSerial")->setText(QStringLiteral("ABCDE-FGHIJ-KLMNO-PQRST-UVWXY"));
         control<MemoLine>(main, "MemoSP")->setText(QStringLiteral("SP3"));
         main.enterWorkMode(WorkMode::SelectOwner);
         return std::unique_ptr<QWidget>();
     }},
    {"PersonalData", [](WindowFitTest&) { return make<TFormOsobniUdaje>(); }},
    {"Password", [](WindowFitTest&) { return make<TFormHeslo>(); }},
    {"Settings", [](WindowFitTest&) { return make<TFormNastaveni>(); }},
    {"Update", [](WindowFitTest&) { return make<TFormAktualizace>(); }},
    {"UpdateChecking",
     [](WindowFitTest&) {
         // "Zjistit" pressed: the request runs and only Storno can end it.
         auto window = shownNow<TFormAktualizace>();
         // Disabling the other actions and showing Storno reproduces the running request on the
         // already shown window.
         window->findChild<QWidget*>(QStringLiteral("BtnZjistit"))->setEnabled(false);
         window->findChild<QWidget*>(QStringLiteral("BtnZavrit"))->setEnabled(false);
         window->findChild<QWidget*>(QStringLiteral("BtnStorno"))->show();
         return window;
     }},
    {"UpdateDownloading",
     [](WindowFitTest&) {
         // A newer version found and its setup being downloaded.
         auto window = shownNow<TFormAktualizace>();
         // The download state hides the question text and its buttons, then shows the version and
         // size labels, the gauge and Storno.
         for (const char* name : {"StaticText1", "BtnZjistit", "BtnZavrit"})
             window->findChild<QWidget*>(QLatin1String(name))->hide();
         for (const char* name :
              {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Gauge1", "BtnStorno"})
             window->findChild<QWidget*>(QLatin1String(name))->show();
         // Sample version and size values give the labels realistic text to measure.
         window->findChild<QLabel*>(QStringLiteral("Label4"))->setText(QStringLiteral("3.10"));
         window->findChild<QLabel*>(QStringLiteral("Label5"))->setText(QStringLiteral("12345 KB"));
         return window;
     }},
    {"Backup", [](WindowFitTest&) { return make<TFormExportImport>(); }},
    {"BackupWorking",
     [](WindowFitTest&) {
         // A backup or restore under way shows both gauges and the count of
         // files done under them in the window already shown.
         auto window = shownNow<TFormExportImport>();
         // The gauges and the progress label appear only during a backup or restore, so they are
         // shown here before measuring.
         for (const char* name : {"GaugeSoubory", "GaugeCelkem", "LabelPrubeh"})
             window->findChild<QWidget*>(QLatin1String(name))->show();
         // A five-digit count with spaces is close to the widest progress text the label shows.
         window->findChild<QLabel*>(QStringLiteral("LabelPrubeh"))
             ->setText(QStringLiteral("12 345 / 55 000"));
         return window;
     }},
    {"About", [](WindowFitTest&) { return make<TFormOProgramu>(); }},
    {"OemInfo", [](WindowFitTest&) { return make<TFormOEMInfo>(); }},
    {"Fee", [](WindowFitTest&) { return make<TFormVypocetOdmeny>(); }},
    {"Warranty",
     [](WindowFitTest& t) {
         auto& main = t.mainWindow();
         return makeForOwner<TFormZaruka>(main);
     }},
    {"OwnerNotes",
     [](WindowFitTest& t) {
         auto& main = t.mainWindow();
         return makeForOwner<TFormPoznamky>(main);
     }},
    {"OwnerNotesViewing",
     [](WindowFitTest& t) {
         // The same notes window opened while the main window's owner field is disabled.
         auto& main = t.mainWindow(false);
         return makeForOwner<TFormPoznamky>(main);
     }},
    {"SlotNotes",
     [](WindowFitTest& t) {
         auto& main = t.mainWindow();
         // The slot notes window is built for the first component slot with the main window as its
         // parent.
         return std::unique_ptr<QWidget>(
             std::make_unique<TFormPoznamkySlot>(componentSlots()[0], &main, QStringLiteral("Jan")));
     }},
    {"SerialNumbers",
     [](WindowFitTest& t) {
         auto& main = t.mainWindow();
         return makeForOwner<TFormSeriovaCisla>(main);
     }},
    {"UserAccounts",
     [](WindowFitTest& t) {
         auto& main = t.mainWindow();
         return makeForOwner<TFormUzivatelskeProfily>(main);
     }},
    {"UserAccountsViewing",
     [](WindowFitTest& t) {
         auto& main = t.mainWindow(false);
         return makeForOwner<TFormUzivatelskeProfily>(main);
     }},
    {"UserAccountsStoredPassword",
     [](WindowFitTest& t) {
         // The long password file is written before the window is built, so that window shows it.
         t.storeOwnerFile(QStringLiteral("_HlavniAdmin.ext"), kLongPassword);
         auto& main = t.mainWindow();
         return makeForOwner<TFormUzivatelskeProfily>(main);
     }},
    {"UserAccountsViewingStoredPassword",
     [](WindowFitTest& t) {
         t.storeOwnerFile(QStringLiteral("_HlavniAdmin.ext"), kLongPassword);
         // The stored password combined with the disabled owner field.
         auto& main = t.mainWindow(false);
         return makeForOwner<TFormUzivatelskeProfily>(main);
     }},
    {"MotherboardDetails",
     [](WindowFitTest& t) {
         auto& main = t.mainWindow();
         return makeForOwner<TFormZakladniDeskaDetaily>(main);
     }},
};

// For each language, the case builds its window, which is then shown and laid out, measured,
// photographed, hidden and destroyed. Main window cases re-enter their state on the same main
// window each time.
TEST_P(WindowFitTest, EveryCaptionFitsItsControlInEveryLanguage) {
    for (const Language language : allLanguages) {
        SCOPED_TRACE(languageName(language).toStdString());
        setCurrentLanguage(language);
        m_window = GetParam().open(*this);
        // Falls back to the fixture's main window when the case returned no window of its own.
        QWidget* window = m_window ? m_window.get() : static_cast<QWidget*>(m_main.get());
        // A missing window stops the test, since nothing could be measured in the later languages
        // either.
        ASSERT_NE(window, nullptr);
        window->show();
        // Processing events applies the show and the layouts before any geometry is read.
        QApplication::processEvents();
        const QStringList faults = faultsOfWindow(window);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n'));
        // TESSARO_WINDOW_SHOTS=<folder> keeps pictures of the window to compare builds.
        keepWindowShots(window, QLatin1String(GetParam().name) + QLatin1Char('-') + languageName(language));
        // The window is hidden before the next language, so the reused main window is shown
        // afresh.
        window->hide();
        m_window.reset();
    }
}

// The main window's form holds every control where it stands in Czech:
// showing the window in Czech, which places what a language moves, moves
// none of the controls the form places itself (those outside a layout).
TEST_F(WindowFitTest, TheMainFormHoldsTheCzechPlaces) {
    // Collects the geometry of every named control outside a layout before and after showing the
    // window in Czech, then requires each one to be unchanged.
    setCurrentLanguage(Language::Czech);
    TFormHlavni& main = mainWindow();
    // Skips unnamed widgets, Qt's own "qt_" widgets, children of a layout and tabs on a tab bar;
    // the rest are keyed by object name with their position and size.
    const auto placed = [&main] {
        QHash<QString, std::string> places;
        for (const QWidget* widget : main.findChildren<QWidget*>()) {
            const QWidget* parent = widget->parentWidget();
            if (widget->objectName().isEmpty() || widget->objectName().startsWith(QLatin1String("qt_")) ||
                parent->layout() || qobject_cast<const QTabBar*>(parent))
                continue;
            const QRect r = widget->geometry();
            places.insert(widget->objectName(), QStringLiteral("%1,%2 %3x%4")
                                                    .arg(r.x())
                                                    .arg(r.y())
                                                    .arg(r.width())
                                                    .arg(r.height())
                                                    .toStdString());
        }
        return places;
    };
    const QHash<QString, std::string> made = placed();
    // More than a hundred placed controls must be found, so an empty or nearly empty collection
    // cannot pass unnoticed.
    ASSERT_GT(made.size(), 100);
    main.show();
    QApplication::processEvents();
    const QHash<QString, std::string> shown = placed();
    // A control missing after showing yields an empty string from value, so it fails as well.
    for (auto it = made.cbegin(); it != made.cend(); ++it)
        EXPECT_EQ(shown.value(it.key()), it.value()) << it.key().toStdString();
}

// Each instance is named after its case, e.g.
// WindowFitTest.EveryCaptionFitsItsControlInEveryLanguage/Windows.Start.
INSTANTIATE_TEST_SUITE_P(Windows, WindowFitTest, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<WindowCase>& info) { return info.param.name; });

} // namespace
