#include "record/MainWindowLayout.h"

#include "core/record/ChoiceLists.h"
#include "core/record/OwnerFields.h"
#include "record/ColumnHeading.h"
#include "record/MainWindowTexts.h"
#include "widgets/FormControls.h"
#include "widgets/Memo.h"
#include "widgets/PageTabRows.h"
#include "widgets/ReadableText.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <algorithm>

namespace {

const QColor kRecordText(Qt::blue);
const QColor kMaroon(128, 0, 0);
const QColor kGreen(0, 128, 0);
// Disabled record inputs (an opened owner is only shown) keep a text that
// reads well on the greyed background: navy for the record's values, dark
// grey for captions. On a dark palette each becomes a lighter shade.
const QColor kRecordDisabledText(0, 0, 128);
const QColor kCaptionDisabledText(64, 64, 64);

// The widget's font made bold at a size given in pixels.
void setBoldPixelFont(QWidget* widget, int pixelSize) {
    QFont font = widget->font();
    font.setBold(true);
    font.setPixelSize(pixelSize);
    widget->setFont(font);
}

// A control that lies under another one while that one is shown takes no
// focus meanwhile: the focus would be there but nowhere to be seen.
class CoveredTakesNoFocus : public QObject {
public:
    CoveredTakesNoFocus(QWidget* cover, QWidget* covered)
        : QObject(cover), m_covered(covered), m_policy(covered->focusPolicy()) {
        cover->installEventFilter(this);
        follow(cover);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
            follow(static_cast<QWidget*>(watched));
        return false;
    }

private:
    void follow(const QWidget* cover) {
        m_covered->setFocusPolicy(cover->isHidden() ? m_policy : Qt::NoFocus);
        if (!cover->isHidden() && m_covered->hasFocus())
            m_covered->clearFocus();
    }
    QWidget* m_covered;
    Qt::FocusPolicy m_policy;
};

// The height of a line field in the application's font.
int lineHeight() {
    static const int height = QLineEdit().sizeHint().height();
    return height;
}

// A wrapping memo two text lines high: the lines, the document's margins
// and the frame.
int twoLineHeight() {
    static const int height = [] {
        MemoText probe;
        probe.document()->setDocumentMargin(2);
        const int frame = probe.frameWidth();
        return qMax(lineHeight(), 2 * probe.fontMetrics().lineSpacing() + 2 * 2 + 2 * frame + 2);
    }();
    return height;
}

} // namespace

MainWindowLayout::MainWindowLayout(QWidget& window, const FormControls& form)
    : m_window(window), m_form{form.get<QTabWidget>("PageControl"),
                               form.get<QDateEdit>("DatePickerSestaveno"),
                               form.get<QPushButton>("BtnNastaveniSestaveni"),
                               form.get<QPushButton>("BtnNastaveniSestaveniStorno"),
                               form.get<QPushButton>("BtnNovyMajitel"),
                               form.get<QPushButton>("BtnUvodniPanel")} {
    const auto widget = [&form](const char* name) { return form.get<QWidget>(name); };
    for (const char* name : {"Nstroje1", "Dleitodkazy1", "Konec1"})
        form.get<QMenu>(name)->menuAction()->setObjectName(QLatin1String(name) + QLatin1String("Action"));

    // The record's values in blue, its captions readable when disabled.
    const MemoText* storedBuildDate = form.get<MemoText>("Memo1");
    for (MemoLine* memo : m_window.findChildren<MemoLine*>())
        ReadableText::setTextColours(memo, kRecordText, kRecordDisabledText);
    for (MemoText* memo : m_window.findChildren<MemoText*>())
        if (memo != storedBuildDate)
            ReadableText::setTextColours(memo, kRecordText, kRecordDisabledText);
    for (QComboBox* combo : m_window.findChildren<QComboBox*>()) {
        if (const ChoiceList* list = ChoiceLists::listFor(combo->objectName()))
            combo->setMaxVisibleItems(list->rows);
        ReadableText::setTextColours(combo, kRecordText, kRecordDisabledText);
    }
    for (QCheckBox* box : m_window.findChildren<QCheckBox*>())
        ReadableText::makeDisabledTextReadable(box, kCaptionDisabledText);
    for (const char* caption :
         {"RBSkupina", "RBDomena", "DatePickerSestaveno", "BtnNastaveniSestaveniStorno", "LabelDualCore"})
        ReadableText::makeDisabledTextReadable(widget(caption), kCaptionDisabledText);
    ReadableText::setTextColours(m_form.BtnNastaveniSestaveni, Qt::red, kMaroon);
    for (const char* name : {"MemoIPAdresa", "MemoMaska"}) {
        // Keep the selection shown when the field loses focus.
        QWidget* address = widget(name);
        QPalette palette = address->palette();
        palette.setColor(QPalette::Inactive, QPalette::Highlight,
                         palette.color(QPalette::Active, QPalette::Highlight));
        palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                         palette.color(QPalette::Active, QPalette::HighlightedText));
        address->setPalette(palette);
    }
    const std::array<QPair<const char*, QColor>, 3> modes{
        {{"Label30", Qt::red}, {"Label31", kGreen}, {"Label32", kMaroon}}};
    for (const auto& [name, color] : modes) {
        setBoldPixelFont(widget(name), 13);
        ReadableText::setTextColours(widget(name), color, color);
    }
    setBoldPixelFont(widget("Panel1"), 13);
    ReadableText::setTextColours(widget("Panel1"), Qt::red, Qt::red);

    // Fields one text line high are as high as a line field in the
    // application's font; the names of the monitor and the printer wrap
    // over two whole lines.
    for (MemoText* memo : m_window.findChildren<MemoText*>())
        if (memo->lineWrapMode() == QPlainTextEdit::NoWrap)
            memo->setFixedHeight(lineHeight());
    // The printer's row, under the monitor's, moves down by what the
    // monitor's memo grows.
    const int printerShift = twoLineHeight() - widget("MemoMonitor")->height();
    for (const char* name : {"MemoMonitor", "MemoTiskarna"})
        widget(name)->setFixedHeight(twoLineHeight());
    for (const char* name : {"Label16", "MemoTiskarna", "CBTiskarnaKonektor"})
        widget(name)->move(widget(name)->x(), widget(name)->y() + printerShift);
    // The product key and the last update stand centred in their fields.
    for (const char* name : {"MemoOSSerial", "MemoWU"})
        form.get<MemoText>(name)->setAlignment(Qt::AlignHCenter);
    // The software rows are a line high, the ASPI version's memo too.
    auto* software = form.get<QGridLayout>("softwareLayout");
    for (const OwnerField& field : OwnerFields::fields()) {
        if (field.kind != FieldKind::CheckBoxFlag)
            continue;
        auto* memo = m_window.findChild<QWidget*>(field.controlName());
        memo->setFixedHeight(lineHeight());
        int row = 0, column = 0, rows = 0, columns = 0;
        software->getItemPosition(software->indexOf(memo), &row, &column, &rows, &columns);
        software->setRowMinimumHeight(row, lineHeight());
    }

    // The rows under a heading of bar-separated column titles; their
    // columns are placed by the heading's text (alignHeadingRows).
    struct NamedRow {
        const char* heading;
        std::vector<const char*> columns;
        const char* images;
    };
    const NamedRow rows[] = {
        {"Label44",
         {"Memo1Harddisk", "CBRPM1Harddisk", "CBCache1Harddisk", "CBKonektor1Harddisk", "CBRAID1"},
         "WarrantyImages1Harddisk"},
        {"Label45",
         {"Memo2Harddisk", "CBRPM2Harddisk", "CBCache2Harddisk", "CBKonektor2Harddisk", "CBRAID2"},
         "WarrantyImages2Harddisk"},
        {"Label46",
         {"Memo3Harddisk", "CBRPM3Harddisk", "CBCache3Harddisk", "CBKonektor3Harddisk", "CBRAID3"},
         "WarrantyImages3Harddisk"},
        {"Label47",
         {"Memo4Harddisk", "CBRPM4Harddisk", "CBCache4Harddisk", "CBKonektor4Harddisk", "CBRAID4"},
         "WarrantyImages4Harddisk"},
        {"Label48", {"Memo1Pamet", "CBTyp1Pamet", "CBRychlost1Pamet"}, "WarrantyImages1Pamet"},
        {"Label49", {"Memo2Pamet", "CBTyp2Pamet", "CBRychlost2Pamet"}, "WarrantyImages2Pamet"},
        {"Label50", {"Memo3Pamet", "CBTyp3Pamet", "CBRychlost3Pamet"}, "WarrantyImages3Pamet"},
        {"Label51", {"Memo4Pamet", "CBTyp4Pamet", "CBRychlost4Pamet"}, "WarrantyImages4Pamet"},
        {"Label15", {"MemoMonitor", "CBMonitorKonektor"}, "WarrantyImagesMonitor"},
        {"Label16", {"MemoTiskarna", "CBTiskarnaKonektor"}, "WarrantyImagesTiskarna"},
        {"Label35", {"MemoZdroj", "CBZdrojKabelaz"}, "WarrantyImagesZdroj"},
    };
    for (const NamedRow& named : rows) {
        HeadingRow row{form.get<QLabel>(named.heading), {}, widget(named.images)};
        for (const char* column : named.columns)
            row.columns.append(widget(column));
        m_headingRows.append(row);
    }
    for (const HeadingRow& row : m_headingRows)
        for (QWidget* column : row.columns)
            if (column->minimumHeight() != column->maximumHeight())
                column->resize(column->width(), lineHeight());
    // The case's images stand beside its one line.
    const QWidget* caseName = widget("MemoCase");
    QWidget* caseImages = widget("WarrantyImagesCase");
    caseImages->move(caseImages->x(), caseName->y() + (caseName->height() - caseImages->height()) / 2);

    new CoveredTakesNoFocus(m_form.BtnNastaveniSestaveni, m_form.DatePickerSestaveno);
    new CoveredTakesNoFocus(m_form.BtnNastaveniSestaveni, m_form.BtnNastaveniSestaveniStorno);
    m_buildDateGap =
        m_form.BtnNastaveniSestaveniStorno->x() - m_form.DatePickerSestaveno->geometry().right() - 1;
    m_commandsRight = m_form.BtnNovyMajitel->geometry().right();

    // The tab rows and the pages under them share the area the form gives both.
    m_tabRows = form.get<PageTabRows>("PageControlTabs");
    m_pagesArea = m_tabRows->geometry().united(m_form.PageControl->geometry());
    m_tabRows->setPages(m_form.PageControl);
}

// "Nový majitel" and "Úvodní panel" are as wide as their longer caption
// needs (at least as wide as the form makes them) and keep to the right
// edge the form gives them.
void MainWindowLayout::layoutCommandButtons() {
    int width = 0;
    for (const QPushButton* button : {m_form.BtnNovyMajitel, m_form.BtnUvodniPanel})
        width = std::max(
            {width, button->minimumWidth(), button->fontMetrics().horizontalAdvance(button->text()) + 20});
    for (QPushButton* button : {m_form.BtnNovyMajitel, m_form.BtnUvodniPanel})
        button->setGeometry(m_commandsRight + 1 - width, button->y(), width, button->height());
}

void MainWindowLayout::layoutBuildDate() {
    // The set button covers the picker and the cancel button, whatever the
    // length of the cancel button's caption; each is at least as wide as
    // the form makes it.
    QDateEdit* picker = m_form.DatePickerSestaveno;
    QPushButton* cancel = m_form.BtnNastaveniSestaveniStorno;
    QPushButton* set = m_form.BtnNastaveniSestaveni;
    const int pickerWidth = qMax(picker->minimumWidth(),
                                 m_window.fontMetrics().horizontalAdvance(QStringLiteral("28.12.2010")) + 34);
    const int cancelWidth =
        qMax(cancel->minimumWidth(), cancel->fontMetrics().horizontalAdvance(cancel->text()) + 14);
    picker->resize(pickerWidth, picker->height());
    cancel->setGeometry(picker->geometry().right() + 1 + m_buildDateGap, cancel->y(), cancelWidth,
                        cancel->height());
    set->resize(qMax(set->minimumWidth(), pickerWidth + m_buildDateGap + cancelWidth), set->height());
    set->raise();
}

void MainWindowLayout::alignHeadingRows() {
    // Room kept right of a row: its status images and the page's margin.
    constexpr int kRowEnd = 42;
    for (const HeadingRow& row : m_headingRows) {
        // The first column (a name) takes the room the row leaves empty.
        auto* heading = static_cast<ColumnHeadingLabel*>(row.heading);
        heading->setWidening(0);
        alignColumnsToHeading(row.heading, row.columns);
        const int spare = m_form.PageControl->width() - kRowEnd - row.columns.last()->geometry().right();
        heading->setWidening(spare);
        heading->resize(qMax(heading->width(), heading->sizeHint().width()), heading->height());
        alignColumnsToHeading(row.heading, row.columns);
        // The slot's images stand at the right end of the row.
        const QWidget* last = row.columns.last();
        row.images->move(last->geometry().right() + 8, last->y() + (last->height() - 15) / 2);
    }
}

void MainWindowLayout::fitTexts() {
    // The tab rows take as many rows as the captions need; the pages lie
    // under them in what is left of the area.
    m_tabRows->refresh();
    const QRect& area = m_pagesArea;
    const int tabsHeight = m_tabRows->sizeHint().height();
    m_tabRows->setGeometry(area.x(), area.y(), area.width(), tabsHeight);
    m_tabRows->refresh();
    const int refreshed = m_tabRows->sizeHint().height();
    m_tabRows->setGeometry(area.x(), area.y(), area.width(), refreshed);
    m_form.PageControl->setGeometry(area.x(), area.y() + refreshed - 1, area.width(),
                                    area.height() - refreshed + 1);
    alignHeadingRows();
    layoutBuildDate();
    layoutCommandButtons();
}
