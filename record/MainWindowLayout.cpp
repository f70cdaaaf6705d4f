#include "record/MainWindowLayout.h"

#include "core/record/ChoiceLists.h"
#include "core/record/OwnerFields.h"
#include "record/ColumnHeading.h"
#include "record/MainWindowTexts.h"
#include "ui_TFormHlavni.h"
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

namespace {

constexpr int kClientWidth = 995;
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

MainWindowLayout::MainWindowLayout(QWidget& window, Ui::TFormHlavni& form) : m_window(window), m_form(form) {
    for (QMenu* menu : {m_form.Nstroje1, m_form.Dleitodkazy1, m_form.Konec1})
        menu->menuAction()->setObjectName(menu->objectName() + QLatin1String("Action"));

    // The record's values in blue, its captions readable when disabled.
    for (MemoLine* memo : m_window.findChildren<MemoLine*>())
        ReadableText::setTextColours(memo, kRecordText, kRecordDisabledText);
    for (MemoText* memo : m_window.findChildren<MemoText*>())
        if (memo != m_form.Memo1)
            ReadableText::setTextColours(memo, kRecordText, kRecordDisabledText);
    for (QComboBox* combo : m_window.findChildren<QComboBox*>()) {
        if (const ChoiceList* list = ChoiceLists::listFor(combo->objectName()))
            combo->setMaxVisibleItems(list->rows);
        ReadableText::setTextColours(combo, kRecordText, kRecordDisabledText);
    }
    for (QCheckBox* box : m_window.findChildren<QCheckBox*>())
        ReadableText::makeDisabledTextReadable(box, kCaptionDisabledText);
    for (QWidget* caption :
         std::initializer_list<QWidget*>{m_form.RBSkupina, m_form.RBDomena, m_form.DatePickerSestaveno,
                                         m_form.BtnNastaveniSestaveniStorno, m_form.LabelDualCore})
        ReadableText::makeDisabledTextReadable(caption, kCaptionDisabledText);
    ReadableText::setTextColours(m_form.BtnNastaveniSestaveni, Qt::red, kMaroon);
    for (MemoLine* address : {m_form.MemoIPAdresa, m_form.MemoMaska}) {
        // Keep the selection shown when the field loses focus.
        QPalette palette = address->palette();
        palette.setColor(QPalette::Inactive, QPalette::Highlight,
                         palette.color(QPalette::Active, QPalette::Highlight));
        palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                         palette.color(QPalette::Active, QPalette::HighlightedText));
        address->setPalette(palette);
    }
    const std::array<QPair<QLabel*, QColor>, 3> modes{
        {{m_form.Label30, Qt::red}, {m_form.Label31, kGreen}, {m_form.Label32, kMaroon}}};
    for (const auto& [label, color] : modes) {
        setBoldPixelFont(label, 13);
        ReadableText::setTextColours(label, color, color);
    }
    setBoldPixelFont(m_form.Panel1, 13);
    ReadableText::setTextColours(m_form.Panel1, Qt::red, Qt::red);

    // Fields one text line high are as high as a line field in the
    // application's font; the names of the monitor and the printer wrap
    // over two whole lines.
    for (MemoText* memo : m_window.findChildren<MemoText*>())
        if (memo->lineWrapMode() == QPlainTextEdit::NoWrap)
            memo->setFixedHeight(lineHeight());
    for (MemoText* memo : {m_form.MemoMonitor, m_form.MemoTiskarna})
        memo->setFixedHeight(twoLineHeight());
    // The software rows are a line high, the ASPI version's memo too.
    for (const OwnerField& field : OwnerFields::fields()) {
        if (field.kind != FieldKind::CheckBoxFlag)
            continue;
        auto* memo = m_window.findChild<QWidget*>(field.controlName());
        memo->setFixedHeight(lineHeight());
        int row = 0, column = 0, rows = 0, columns = 0;
        m_form.softwareLayout->getItemPosition(m_form.softwareLayout->indexOf(memo), &row, &column, &rows,
                                               &columns);
        m_form.softwareLayout->setRowMinimumHeight(row, lineHeight());
    }

    // The rows under a heading of bar-separated column titles; their
    // columns are placed by the heading's text (alignHeadingRows).
    m_headingRows = {
        {m_form.Label44,
         {m_form.Memo1Harddisk, m_form.CBRPM1Harddisk, m_form.CBCache1Harddisk, m_form.CBKonektor1Harddisk,
          m_form.CBRAID1},
         m_form.WarrantyImages1Harddisk},
        {m_form.Label45,
         {m_form.Memo2Harddisk, m_form.CBRPM2Harddisk, m_form.CBCache2Harddisk, m_form.CBKonektor2Harddisk,
          m_form.CBRAID2},
         m_form.WarrantyImages2Harddisk},
        {m_form.Label46,
         {m_form.Memo3Harddisk, m_form.CBRPM3Harddisk, m_form.CBCache3Harddisk, m_form.CBKonektor3Harddisk,
          m_form.CBRAID3},
         m_form.WarrantyImages3Harddisk},
        {m_form.Label47,
         {m_form.Memo4Harddisk, m_form.CBRPM4Harddisk, m_form.CBCache4Harddisk, m_form.CBKonektor4Harddisk,
          m_form.CBRAID4},
         m_form.WarrantyImages4Harddisk},
        {m_form.Label48,
         {m_form.Memo1Pamet, m_form.CBTyp1Pamet, m_form.CBRychlost1Pamet},
         m_form.WarrantyImages1Pamet},
        {m_form.Label49,
         {m_form.Memo2Pamet, m_form.CBTyp2Pamet, m_form.CBRychlost2Pamet},
         m_form.WarrantyImages2Pamet},
        {m_form.Label50,
         {m_form.Memo3Pamet, m_form.CBTyp3Pamet, m_form.CBRychlost3Pamet},
         m_form.WarrantyImages3Pamet},
        {m_form.Label51,
         {m_form.Memo4Pamet, m_form.CBTyp4Pamet, m_form.CBRychlost4Pamet},
         m_form.WarrantyImages4Pamet},
        {m_form.Label15, {m_form.MemoMonitor, m_form.CBMonitorKonektor}, m_form.WarrantyImagesMonitor},
        {m_form.Label16, {m_form.MemoTiskarna, m_form.CBTiskarnaKonektor}, m_form.WarrantyImagesTiskarna},
        {m_form.Label35, {m_form.MemoZdroj, m_form.CBZdrojKabelaz}, m_form.WarrantyImagesZdroj},
    };
    // The printer's row lies under the monitor's two lines.
    m_form.Label16->move(m_form.Label16->x(), m_form.MemoMonitor->y() + m_form.MemoMonitor->height() + 12);
    for (const HeadingRow& row : m_headingRows)
        for (QWidget* column : row.columns)
            column->setGeometry(column->x(), row.heading->y() + 18, column->width(),
                                column->minimumHeight() == column->maximumHeight() ? column->height()
                                                                                   : lineHeight());

    m_form.WarrantyImagesCase->move(m_form.MemoCase->geometry().right() + 8,
                                    m_form.MemoCase->y() + (lineHeight() - 15) / 2);

    new CoveredTakesNoFocus(m_form.BtnNastaveniSestaveni, m_form.DatePickerSestaveno);
    new CoveredTakesNoFocus(m_form.BtnNastaveniSestaveni, m_form.BtnNastaveniSestaveniStorno);

    m_tabRows = new PageTabRows(m_form.PageControl, m_form.ClientArea);
    m_tabRows->setObjectName(QStringLiteral("PageControlTabs"));
}

// "Nový majitel" and "Úvodní panel" are as wide as their longer caption
// needs (at least 120 pixels) and keep to the window's right margin.
void MainWindowLayout::layoutCommandButtons() {
    constexpr int kRightMargin = 8;
    int width = 120;
    for (const QPushButton* button : {m_form.BtnNovyMajitel, m_form.BtnUvodniPanel})
        width = qMax(width, button->fontMetrics().horizontalAdvance(button->text()) + 20);
    const int x = kClientWidth - kRightMargin - width;
    m_form.BtnNovyMajitel->setGeometry(x, m_form.BtnNovyMajitel->y(), width, m_form.BtnNovyMajitel->height());
    m_form.BtnUvodniPanel->setGeometry(x, m_form.BtnUvodniPanel->y(), width, m_form.BtnUvodniPanel->height());
}

void MainWindowLayout::layoutBuildDate() {
    // The set button covers the picker and the cancel button, whatever the
    // length of the cancel button's caption.
    const int pickerWidth =
        qMax(81, m_window.fontMetrics().horizontalAdvance(QStringLiteral("28.12.2010")) + 34);
    const int cancelWidth = qMax(57, m_form.BtnNastaveniSestaveniStorno->fontMetrics().horizontalAdvance(
                                         m_form.BtnNastaveniSestaveniStorno->text()) +
                                         14);
    m_form.DatePickerSestaveno->setGeometry(0, 2, pickerWidth, 21);
    m_form.BtnNastaveniSestaveniStorno->setGeometry(pickerWidth + 4, 2, cancelWidth, 21);
    m_form.BtnNastaveniSestaveni->setGeometry(0, 0, qMax(137, pickerWidth + 4 + cancelWidth), 25);
    m_form.BtnNastaveniSestaveni->raise();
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
    const QRect area(306, 4, kClientWidth - 306 - 8, 428);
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
