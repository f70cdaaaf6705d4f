/*
 * Edits the motherboard details stored in one owner's detail file: graphics port, format, port
 * counts and other options. The constructor builds the form, captions the count rows from
 * BoardDetailsFile's row table, and connects the port buttons. It then runs FormCreate, which
 * reads the file once and opens the window for editing or read-only. A show applies the current
 * language's texts and centres the window. OK gathers every control back into the same row order
 * and writes it under a writer lock, after WriteOverCheck confirms the file read at creation.
 */
#include "details/TFormZakladniDeskaDetaily.h"

#include "common/FileMessages.h"
#include "common/TextTableRegistry.h"
#include "common/WriterLock.h"
#include "core/details/BoardDetailsFile.h"
#include "details/OwnerDetailLink.h"
#include "details/ui_TFormZakladniDeskaDetaily.h"
#include "widgets/DesignTexts.h"
#include "widgets/MessageService.h"
#include "widgets/ReadableText.h"
#include "widgets/TextTableApply.h"
#include "widgets/WindowPlacement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSpinBox>
#include <vector>

namespace {

// Section shared by every entry of the table below and by the registered per-language tables.
const char* const kSection = "FormZakladniDeskaDetaily";

// Each entry holds section, key, Czech default text, target control and property; only the Title1
// key is rewritten for other languages by textsIn.
const TextEntry kTexts[] = {
    {kSection, "FormCaption", "Detaily", "", TextProperty::Caption},
    {kSection, "Title1",
     "Níže vložte detailní informace o základní desce. Tyto informace jsou pro Vaši potřebu a nebudou "
     "exportovány.",
     "Label1", TextProperty::Caption},
    {kSection, "GraphicCardPort", "Port grafické karty", "GroupBox1", TextProperty::Caption},
    {kSection, "GraphicCardPortHint", "Vyberte port grafické karty", "GroupBox1", TextProperty::Hint},
    {kSection, "Format", "Formát", "GroupBox4", TextProperty::Caption},
    {kSection, "FormatHint", "Vyberte formát základní desky", "GroupBox4", TextProperty::Hint},
    {kSection, "Ports", "Porty", "GroupBox2", TextProperty::Caption},
    {kSection, "PortsHint", "Vyberte počty jednotlivých portů", "GroupBox2", TextProperty::Hint},
    {kSection, "Other", "Ostatní", "GroupBox3", TextProperty::Caption},
    {kSection, "OtherHint", "Vyberte ostatní nastavení", "GroupBox3", TextProperty::Hint},
    {kSection, "ButtonOKHint", "Klikněte na toto tlačítko pro uložení Vašich nastavení", "BtnOK",
     TextProperty::Hint},
    {kSection, "ButtonClose", "Zavřít", "BtnZavrit", TextProperty::Caption},
    {kSection, "ButtonCloseHint", "Klikněte na toto tlačítko pro zrušení změn a zavření dialogu", "BtnZavrit",
     TextProperty::Hint},
};

// The count rows, top to bottom, as the file table orders them.
using Form = Ui::TFormZakladniDeskaDetaily;
// Paired by index: kCountLabels[i] captions kCounts[i]. Both hold 11 members, and the constructor
// walks them by the count of Number rows, so the file's table must not have more than 11 such
// rows.
QLabel* Form::*const kCountLabels[] = {&Form::Label2,  &Form::Label3,  &Form::Label4, &Form::Label5,
                                       &Form::Label6,  &Form::Label7,  &Form::Label8, &Form::Label9,
                                       &Form::Label10, &Form::Label11, &Form::Label12};
QSpinBox* Form::*const kCounts[] = {&Form::SpinEditPCI,   &Form::SpinEditPCI1,   &Form::SpinEditPCI4,
                                    &Form::SpinEditPCI16, &Form::SpinEditIDE,    &Form::SpinEditFDD,
                                    &Form::SpinEditSATA,  &Form::SpinEditUSB,    &Form::SpinEditCOM,
                                    &Form::SpinEditLPT,   &Form::SpinEditIEE1394};

// Copies the items as the form was designed, so setListText can rebuild a list after clearing it.
QStringList itemTexts(const QComboBox* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items.append(list->itemText(i));
    return items;
}

// Sets a radio button as a profile value: checked or not, and an unchecked
// one does not check another of its group.
void setRadio(QRadioButton* button, bool checked) {
    // Checking a radio button unchecks the rest of its auto-exclusive group through Qt itself.
    if (checked) {
        button->setChecked(true);
    } else if (button->isChecked()) {
        // Qt ignores unchecking the checked button of an auto-exclusive group, so exclusivity is
        // lifted for the change and then restored; the whole group can end up unchecked.
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
}

// Refills a list with its items only when the text is one of them exactly.
void setListText(QComboBox* list, const QStringList& items, const QString& text) {
    // The list is cleared first, so a text not among the items leaves it empty and OK later stores
    // an empty text. Example: items {A, B, C} with text "B" refill all three and select index 1.
    list->clear();
    const qsizetype index = items.indexOf(text);
    if (index < 0)
        return;
    list->addItems(items);
    list->setCurrentIndex(int(index));
}

} // namespace

// The declared table, with the key Title1 whatever the language.
TextTable TFormZakladniDeskaDetaily::texts() {
    return kTexts;
}

namespace {

// The table as a show reads it: the heading's key differs in Czech.
std::vector<TextEntry> textsIn(Language language) {
    // Works on a copy, so kTexts itself keeps Title1.
    std::vector<TextEntry> entries(std::begin(kTexts), std::end(kTexts));
    for (TextEntry& entry : entries)
        if (qstrcmp(entry.key, "Title1") == 0 && language != Language::Czech)
            entry.key = "Title";
    return entries;
}

// Registered when the program starts; the registry asks it for this window's table in a given
// language, under the class name.
const TextTableRegistry::Registration registration([](Language language) {
    return QList<TextTableRegistry::Table>{{QStringLiteral("TFormZakladniDeskaDetaily"), textsIn(language)}};
});

} // namespace

TFormZakladniDeskaDetaily::TFormZakladniDeskaDetaily(QWidget* parent, const QString& owner, bool editable)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::TFormZakladniDeskaDetaily>()) {
    // The window font before the controls, which are made in it.
    OwnerDetailLink::applyWindowFont(this);
    ui->setupUi(this);
    m_owner = owner;
    m_ownerEditable = editable;
    // The lists are refilled with the items the form gives them.
    m_agpItems = itemTexts(ui->CBAGP);
    m_pciItems = itemTexts(ui->CBPCI);
    for (QComboBox* list : {ui->CBAGP, ui->CBPCI})
        ReadableText::setEnabledTextColour(list, Qt::blue);
    // The count rows take their captions, limits and first values from the file's table.
    int count = 0;
    // Example: the third Number row captions Label4 and sets SpinEditPCI4. The range is set before
    // the value, because setValue clamps to the current range.
    for (const BoardDetailsFile::Row& row : BoardDetailsFile::rows()) {
        if (row.kind != BoardDetailsFile::Kind::Number)
            continue;
        ((*ui).*kCountLabels[count])->setText(QString::fromUtf8(row.label));
        QSpinBox* spin = (*ui).*kCounts[count];
        spin->setRange(0, row.maximum);
        spin->setValue(row.defaultValue);
        ++count;
    }
    applyDesignTexts(this, kTexts);

    // toggled fires both when a button turns on and when it turns off; only the turn-on runs a
    // handler, so a port change runs exactly one.
    connect(ui->RBAGP, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            RBAGPClick();
    });
    connect(ui->RBPCI, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            RBPCIClick();
    });
    connect(ui->RBINT, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            RBINTClick();
    });
    connect(ui->BtnOK, &QPushButton::clicked, this, &TFormZakladniDeskaDetaily::BtnOKClick);
    connect(ui->BtnZavrit, &QPushButton::clicked, this, &TFormZakladniDeskaDetaily::BtnZavritClick);
    // Runs after the connections, so radio buttons checked while loading run the port handlers
    // that loadValues relies on.
    FormCreate();
}

TFormZakladniDeskaDetaily::~TFormZakladniDeskaDetaily() = default;

// Creation: the stored details, or the first-opening state, and the mode.
// Nothing is written and no folder is created.

void TFormZakladniDeskaDetaily::FormCreate() {
    // An unusable owner name reads as no file.
    BoardDetailsFile::Values values = BoardDetailsFile::defaults();
    // A failure returned by the lambda goes to reportErrors; when the path can't be named, values
    // stay the defaults.
    reportErrors(this, [this, &values]() -> Status {
        const Result<QString> pathNamed = OwnerDetailLink::ownerFilePath(m_owner, BoardDetailsFile::suffix());
        if (!pathNamed)
            return pathNamed.failure();
        const QString& path = *pathNamed;
        // Records the path's state for this opening; BtnOKClick later confirms against it before
        // overwriting.
        m_written.take({path});
        values = BoardDetailsFile::read(m_owner);
        // Its values read as defaults, which OK would store over the real ones.
        if (values.unreadable)
            return FileMessages::notReadViewOnly(path);
        return {};
    });
    loadValues(values);
    // A record with no stored details gets fixed first-opening choices over the defaults.
    if (!values.stored)
        setFirstOpening();
    // Only an unreadable file sets this; an unusable owner name leaves it false, so the window can
    // still open for editing and OK then reports the same path failure.
    m_loadFailed = values.unreadable;
    if (m_ownerEditable && !m_loadFailed)
        setEditingMode();
    else
        setReadOnlyMode();
}

void TFormZakladniDeskaDetaily::loadValues(const BoardDetailsFile::Values& values) {
    using BoardDetailsFile::Kind;
    // Two passes over the rows: check states first, then texts and numbers.
    const std::span<const BoardDetailsFile::Row> rows = BoardDetailsFile::rows();
    // The check states first, so the stored list texts win over the
    // selections that the port buttons' handlers make.
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].kind != Kind::Check)
            continue;
        const bool checked = values.rows[i].checked;
        // Each row's control name must match an object name in the form; radio and check buttons
        // share the Check kind.
        QAbstractButton* button = findChild<QAbstractButton*>(QLatin1String(rows[i].control));
        if (auto* radio = qobject_cast<QRadioButton*>(button))
            setRadio(radio, checked);
        else
            button->setChecked(checked);
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        const BoardDetailsFile::Row& row = rows[i];
        if (row.kind == Kind::Text) {
            auto* list = findChild<QComboBox*>(QLatin1String(row.control));
            // Any Text row whose list is not CBAGP is filled with the PCI items.
            setListText(list, list == ui->CBAGP ? m_agpItems : m_pciItems, values.rows[i].text);
        } else if (row.kind == Kind::Number) {
            findChild<QSpinBox*>(QLatin1String(row.control))->setValue(values.rows[i].number);
        }
    }
    // Needed because a button that was already checked emits no toggled, so its handler never set
    // the lists' enabled state.
    enableListsByPort();
}

void TFormZakladniDeskaDetaily::setFirstOpening() {
    // Checking RBAGP runs RBAGPClick only if it was not already checked; the PCI list keeps "PCI-E
    // x16" only if that is one of its items, and is otherwise left empty.
    ui->RBAGP->setChecked(true);
    setListText(ui->CBPCI, m_pciItems, QStringLiteral("PCI-E x16"));
    ui->RBMicroATX->setChecked(true);
    for (QCheckBox* box : {ui->CBSLI, ui->CBCrossfire, ui->CBSPDIF, ui->CBDualBIOS})
        box->setChecked(false);
    for (QCheckBox* box : {ui->CBAudio, ui->CBLAN})
        box->setChecked(true);
    for (QCheckBox* box : {ui->CBDualLAN, ui->CBWIFI, ui->CBeSATA})
        box->setChecked(false);
}

void TFormZakladniDeskaDetaily::setEditingMode() {
    // Enabling a group leaves the lists that the port disabled as they are.
    for (QGroupBox* group : {ui->GroupBox1, ui->GroupBox4, ui->GroupBox2, ui->GroupBox3})
        group->setEnabled(true);
    // GroupBox1's children are not enabled one by one, so CBAGP and CBPCI keep the enabled state
    // the checked port gave them.
    for (QWidget* widget : ui->GroupBox4->findChildren<QWidget*>())
        widget->setEnabled(true);
    for (QWidget* widget : ui->GroupBox2->findChildren<QWidget*>())
        widget->setEnabled(true);
    for (QWidget* widget : ui->GroupBox3->findChildren<QWidget*>())
        widget->setEnabled(true);
    ui->BtnOK->show();
}

void TFormZakladniDeskaDetaily::setReadOnlyMode() {
    for (QGroupBox* group : {ui->GroupBox1, ui->GroupBox4, ui->GroupBox2, ui->GroupBox3}) {
        group->setEnabled(false);
        for (QWidget* widget : group->findChildren<QWidget*>())
            widget->setEnabled(false);
    }
    ui->BtnOK->hide();
    // Makes every later show clear Zavřít's hints after the language texts are applied.
    m_closeHintOff = true;
}

// Show: the texts of the current language; they do not depend on the mode.

void TFormZakladniDeskaDetaily::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimised window; only a
    // show from the program re-applies texts and re-centres.
    if (!event->spontaneous())
        FormShow();
}

void TFormZakladniDeskaDetaily::FormShow() {
    const LanguageFile file = LanguageFile::current();
    applyTextTable(this, textsIn(file.language()), file);
    // Done after applyTextTable, which would otherwise set the hint again.
    if (m_closeHintOff) {
        ui->BtnZavrit->setToolTip(QString());
        ui->BtnZavrit->setStatusTip(QString());
    }
    WindowPlacement::centreOnScreen(this);
}

// Port choice: every change of port puts both lists back on their last item.

void TFormZakladniDeskaDetaily::selectPortDefaults() {
    // Index 2 of CBAGP and index 1 of CBPCI when the list is long enough; otherwise -1 leaves no
    // selection. Example: a CBAGP list emptied by setListText gets -1.
    ui->CBAGP->setCurrentIndex(ui->CBAGP->count() > 2 ? 2 : -1);
    ui->CBPCI->setCurrentIndex(ui->CBPCI->count() > 1 ? 1 : -1);
}

void TFormZakladniDeskaDetaily::RBAGPClick() {
    // Repeats the toggled guard, so a direct call with the button off changes nothing.
    if (!ui->RBAGP->isChecked())
        return;
    selectPortDefaults();
    ui->CBAGP->setEnabled(true);
    ui->CBPCI->setEnabled(false);
}

void TFormZakladniDeskaDetaily::RBPCIClick() {
    if (!ui->RBPCI->isChecked())
        return;
    selectPortDefaults();
    ui->CBAGP->setEnabled(false);
    ui->CBPCI->setEnabled(true);
}

void TFormZakladniDeskaDetaily::RBINTClick() {
    if (!ui->RBINT->isChecked())
        return;
    selectPortDefaults();
    ui->CBAGP->setEnabled(false);
    ui->CBPCI->setEnabled(false);
}

// With no port checked, both lists keep their current enabled state.
void TFormZakladniDeskaDetaily::enableListsByPort() {
    if (ui->RBAGP->isChecked()) {
        ui->CBAGP->setEnabled(true);
        ui->CBPCI->setEnabled(false);
    } else if (ui->RBPCI->isChecked()) {
        ui->CBAGP->setEnabled(false);
        ui->CBPCI->setEnabled(true);
    } else if (ui->RBINT->isChecked()) {
        ui->CBAGP->setEnabled(false);
        ui->CBPCI->setEnabled(false);
    }
}

// Storing

BoardDetailsFile::Values TFormZakladniDeskaDetaily::gatherValues() const {
    using BoardDetailsFile::Kind;
    // Rows are appended in rows() order, the index order loadValues reads them in.
    BoardDetailsFile::Values values;
    for (const BoardDetailsFile::Row& row : BoardDetailsFile::rows()) {
        const QString control = QLatin1String(row.control);
        BoardDetailsFile::Value value;
        switch (row.kind) {
        case Kind::Check:
            value.checked = findChild<QAbstractButton*>(control)->isChecked();
            break;
        case Kind::Text:
            // A list emptied by setListText yields an empty text here.
            value.text = findChild<QComboBox*>(control)->currentText();
            break;
        case Kind::Number:
            value.number = findChild<QSpinBox*>(control)->value();
            break;
        }
        values.rows.push_back(value);
    }
    return values;
}

void TFormZakladniDeskaDetaily::BtnOKClick() {
    // OK is hidden in read-only mode; this also blocks a write of defaults over a file that could
    // not be read.
    if (m_loadFailed)
        return;
    reportErrors(this, [this]() -> Status {
        const Result<QString> pathNamed = OwnerDetailLink::ownerFilePath(m_owner, BoardDetailsFile::suffix());
        if (!pathNamed)
            return pathNamed.failure();
        const QString& path = *pathNamed;
        // Held from the check for another writer to the last rename.
        const WriterLock lock;
        // If the lock can't be held, OK ends with its failure and nothing is written.
        if (const Status held = lock.require(); !held)
            return held.failure();
        // Every value is written from the controls, so another writer's
        // change to any of them would be lost.
        if (!m_written.confirm(this, {path}))
            return {};
        if (const Status written = BoardDetailsFile::write(m_owner, gatherValues()); !written)
            return written.failure();
        // The list file's change is told before the dialog closes; the record is handed back only
        // after accept.
        emit detailFileChanged(BoardDetailsFile::suffix());
        accept();
        emit returningToRecord();
        return {};
    });
}

// Closing writes nothing, so changes since opening are dropped; only OK stores them.
void TFormZakladniDeskaDetaily::BtnZavritClick() {
    reject();
}
