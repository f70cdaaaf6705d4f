#include "details/TFormZakladniDeskaDetaily.h"

#include "common/FileMessages.h"
#include "common/TextTableRegistry.h"
#include "common/WriterLock.h"
#include "core/details/BoardDetailsFile.h"
#include "details/OwnerDetailLink.h"
#include "widgets/DesignTexts.h"
#include "widgets/MessageService.h"
#include "widgets/ReadableText.h"
#include "widgets/TextTableApply.h"
#include "widgets/Widgets.h"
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

const char* const kSection = "FormZakladniDeskaDetaily";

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

// The tables point at the controls.
using Form = TFormZakladniDeskaDetailyControls;

const QStringList kAgpItems{QStringLiteral("AGP2x"), QStringLiteral("AGP4x"), QStringLiteral("AGP8x")};
const QStringList kPciItems{QStringLiteral("PCI"), QStringLiteral("PCI-E x16")};

// The count rows, top to bottom, as the file table orders them.
QLabel* Form::*const kCountLabels[] = {&Form::Label2,  &Form::Label3,  &Form::Label4, &Form::Label5,
                                       &Form::Label6,  &Form::Label7,  &Form::Label8, &Form::Label9,
                                       &Form::Label10, &Form::Label11, &Form::Label12};
QSpinBox* Form::*const kCounts[] = {&Form::SpinEditPCI,   &Form::SpinEditPCI1,   &Form::SpinEditPCI4,
                                    &Form::SpinEditPCI16, &Form::SpinEditIDE,    &Form::SpinEditFDD,
                                    &Form::SpinEditSATA,  &Form::SpinEditUSB,    &Form::SpinEditCOM,
                                    &Form::SpinEditLPT,   &Form::SpinEditIEE1394};

struct Choice {
    QRadioButton* Form::*button;
    const char* name;
    const char* caption;
};
const Choice kFormats[] = {{&Form::RBMicroATX, "RBMicroATX", "Micro ATX"},
                           {&Form::RBMiniATX, "RBMiniATX", "Mini ATX"},
                           {&Form::RBFullATX, "RBFullATX", "Full ATX"},
                           {&Form::RBBTX, "RBBTX", "BTX"},
                           {&Form::RBDTX, "RBDTX", "DTX"}};

struct Feature {
    QCheckBox* Form::*box;
    const char* name;
    const char* caption;
};
const Feature kFeatures[] = {{&Form::CBSLI, "CBSLI", "SLI"},
                             {&Form::CBCrossfire, "CBCrossfire", "Crossfire"},
                             {&Form::CBSPDIF, "CBSPDIF", "SPDIF"},
                             {&Form::CBDualBIOS, "CBDualBIOS", "Dual BIOS"},
                             {&Form::CBAudio, "CBAudio", "Audio"},
                             {&Form::CBLAN, "CBLAN", "LAN"},
                             {&Form::CBDualLAN, "CBDualLAN", "Dual LAN"},
                             {&Form::CBWIFI, "CBWIFI", "Wi-Fi"},
                             {&Form::CBeSATA, "CBeSATA", "eSATA"}};

constexpr int kClientWidth = 381;
constexpr int kClientHeight = 522;
// Two columns of group boxes, a little wider than the design's 169 pixels
// so the longest translated titles ("Poort van de grafische kaart") keep
// clear of the frame's end.
constexpr int kLeftColumn = 12;
constexpr int kRightColumn = 193;
constexpr int kColumnWidth = 176;
constexpr int kRowStep = 24;

QComboBox* makeList(QWidget* parent, const char* name, const QStringList& items, int selected,
                    const QRect& place) {
    auto* list = named(new QComboBox(parent), name);
    list->addItems(items);
    list->setCurrentIndex(selected);
    list->setGeometry(place);
    ReadableText::setEnabledTextColour(list, Qt::blue);
    return list;
}

// Sets a radio button as a profile value: checked or not, and an unchecked
// one does not check another of its group.
void setRadio(QRadioButton* button, bool checked) {
    if (checked) {
        button->setChecked(true);
    } else if (button->isChecked()) {
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
}

const QStringList& itemsOf(const QComboBox* list, const QComboBox* agp) {
    return list == agp ? kAgpItems : kPciItems;
}

// Refills a list with its items only when the text is one of them exactly.
void setListText(QComboBox* list, const QStringList& items, const QString& text) {
    list->clear();
    const qsizetype index = items.indexOf(text);
    if (index < 0)
        return;
    list->addItems(items);
    list->setCurrentIndex(int(index));
}

} // namespace

TextTable TFormZakladniDeskaDetaily::texts() {
    return kTexts;
}

namespace {

// The table as a show reads it: the heading's key differs in Czech.
std::vector<TextEntry> textsIn(Language language) {
    std::vector<TextEntry> entries(std::begin(kTexts), std::end(kTexts));
    for (TextEntry& entry : entries)
        if (qstrcmp(entry.key, "Title1") == 0 && language != Language::Czech)
            entry.key = "Title";
    return entries;
}

const TextTableRegistry::Registration registration([](Language language) {
    return QList<TextTableRegistry::Table>{{QStringLiteral("TFormZakladniDeskaDetaily"), textsIn(language)}};
});

} // namespace

TFormZakladniDeskaDetaily::TFormZakladniDeskaDetaily(QWidget* parent, const QString& owner, bool editable)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    m_owner = owner;
    m_ownerEditable = editable;
    setObjectName(QStringLiteral("FormZakladniDeskaDetaily"));
    OwnerDetailLink::applyWindowFont(this);

    Label1 = named(new QLabel(this), "Label1");
    Label1->setTextFormat(Qt::PlainText);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setWordWrap(true);
    Label1->setGeometry(16, 24, 353, 49);

    GroupBox1 = named(new QGroupBox(this), "GroupBox1");
    GroupBox1->setGeometry(kLeftColumn, 80, kColumnWidth, 97);
    RBAGP = named(new QRadioButton(QStringLiteral("AGP:"), GroupBox1), "RBAGP");
    RBAGP->setGeometry(10, 22, 56, 17);
    RBAGP->setChecked(true);
    CBAGP = makeList(GroupBox1, "CBAGP", kAgpItems, 2, QRect(72, 20, 85, 21));
    RBPCI = named(new QRadioButton(QStringLiteral("PCI:"), GroupBox1), "RBPCI");
    RBPCI->setGeometry(10, 48, 56, 17);
    CBPCI = makeList(GroupBox1, "CBPCI", kPciItems, 1, QRect(72, 46, 85, 21));
    RBINT = named(new QRadioButton(QStringLiteral("INT."), GroupBox1), "RBINT");
    RBINT->setGeometry(10, 74, 56, 17);

    GroupBox4 = named(new QGroupBox(this), "GroupBox4");
    GroupBox4->setGeometry(kRightColumn, 80, kColumnWidth, 145);
    for (int i = 0; i < int(std::size(kFormats)); ++i) {
        auto* button =
            named(new QRadioButton(QString::fromUtf8(kFormats[i].caption), GroupBox4), kFormats[i].name);
        button->setGeometry(10, 22 + i * kRowStep, 150, 17);
        this->*kFormats[i].button = button;
    }
    RBMicroATX->setChecked(true);

    GroupBox2 = named(new QGroupBox(this), "GroupBox2");
    GroupBox2->setGeometry(kLeftColumn, 184, kColumnWidth, 289);
    int count = 0;
    for (const BoardDetailsFile::Row& row : BoardDetailsFile::rows()) {
        if (row.kind != BoardDetailsFile::Kind::Number)
            continue;
        const int y = 20 + count * kRowStep;
        auto* label = named(new QLabel(QString::fromUtf8(row.label), GroupBox2),
                            QByteArray("Label" + QByteArray::number(count + 2)).constData());
        label->setGeometry(10, y + 3, 100, 15);
        auto* spin = named(new QSpinBox(GroupBox2), row.control);
        spin->setRange(0, row.maximum);
        spin->setValue(row.defaultValue);
        spin->setGeometry(116, y, 41, 21);
        label->setBuddy(spin);
        this->*kCountLabels[count] = label;
        this->*kCounts[count] = spin;
        ++count;
    }

    GroupBox3 = named(new QGroupBox(this), "GroupBox3");
    GroupBox3->setGeometry(kRightColumn, 232, kColumnWidth, 241);
    for (int i = 0; i < int(std::size(kFeatures)); ++i) {
        auto* box =
            named(new QCheckBox(QString::fromUtf8(kFeatures[i].caption), GroupBox3), kFeatures[i].name);
        box->setGeometry(10, 22 + i * kRowStep, 150, 17);
        this->*kFeatures[i].box = box;
    }
    CBAudio->setChecked(true);
    CBLAN->setChecked(true);

    BtnOK = named(new QPushButton(QStringLiteral("OK"), this), "BtnOK");
    BtnOK->setGeometry(kRightColumn + kColumnWidth - 158, 488, 75, 25);
    BtnOK->setDefault(true); // Enter
    BtnZavrit = named(new QPushButton(this), "BtnZavrit");
    BtnZavrit->setGeometry(kRightColumn + kColumnWidth - 75, 488, 75, 25);

    applyDesignTexts(this, kTexts);
    resize(kClientWidth, kClientHeight);

    connect(RBAGP, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            RBAGPClick();
    });
    connect(RBPCI, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            RBPCIClick();
    });
    connect(RBINT, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            RBINTClick();
    });
    connect(BtnOK, &QPushButton::clicked, this, &TFormZakladniDeskaDetaily::BtnOKClick);
    connect(BtnZavrit, &QPushButton::clicked, this, &TFormZakladniDeskaDetaily::BtnZavritClick);
    FormCreate();
}

// Creation: the stored details, or the first-opening state, and the mode.
// Nothing is written and no folder is created.

void TFormZakladniDeskaDetaily::FormCreate() {
    // An unusable owner name reads as no file.
    BoardDetailsFile::Values values = BoardDetailsFile::defaults();
    reportErrors(this, [this, &values]() -> Status {
        const Result<QString> pathNamed = OwnerDetailLink::ownerFilePath(m_owner, BoardDetailsFile::suffix());
        if (!pathNamed)
            return pathNamed.failure();
        const QString& path = *pathNamed;
        m_written.take({path});
        values = BoardDetailsFile::read(m_owner);
        // Its values read as defaults, which OK would store over the real ones.
        if (values.unreadable)
            return FileMessages::notReadViewOnly(path);
        return {};
    });
    loadValues(values);
    if (!values.stored)
        setFirstOpening();
    m_loadFailed = values.unreadable;
    if (m_ownerEditable && !m_loadFailed)
        setEditingMode();
    else
        setReadOnlyMode();
}

void TFormZakladniDeskaDetaily::loadValues(const BoardDetailsFile::Values& values) {
    using BoardDetailsFile::Kind;
    const std::span<const BoardDetailsFile::Row> rows = BoardDetailsFile::rows();
    // The check states first, so the stored list texts win over the
    // selections that the port buttons' handlers make.
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].kind != Kind::Check)
            continue;
        const bool checked = values.rows[i].checked;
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
            setListText(list, itemsOf(list, CBAGP), values.rows[i].text);
        } else if (row.kind == Kind::Number) {
            findChild<QSpinBox*>(QLatin1String(row.control))->setValue(values.rows[i].number);
        }
    }
    enableListsByPort();
}

void TFormZakladniDeskaDetaily::setFirstOpening() {
    RBAGP->setChecked(true);
    setListText(CBPCI, kPciItems, QStringLiteral("PCI-E x16"));
    RBMicroATX->setChecked(true);
    for (QCheckBox* box : {CBSLI, CBCrossfire, CBSPDIF, CBDualBIOS})
        box->setChecked(false);
    for (QCheckBox* box : {CBAudio, CBLAN})
        box->setChecked(true);
    for (QCheckBox* box : {CBDualLAN, CBWIFI, CBeSATA})
        box->setChecked(false);
}

void TFormZakladniDeskaDetaily::setEditingMode() {
    // Enabling a group leaves the lists that the port disabled as they are.
    for (QGroupBox* group : {GroupBox1, GroupBox4, GroupBox2, GroupBox3})
        group->setEnabled(true);
    for (QWidget* widget : GroupBox4->findChildren<QWidget*>())
        widget->setEnabled(true);
    for (QWidget* widget : GroupBox2->findChildren<QWidget*>())
        widget->setEnabled(true);
    for (QWidget* widget : GroupBox3->findChildren<QWidget*>())
        widget->setEnabled(true);
    BtnOK->show();
}

void TFormZakladniDeskaDetaily::setReadOnlyMode() {
    for (QGroupBox* group : {GroupBox1, GroupBox4, GroupBox2, GroupBox3}) {
        group->setEnabled(false);
        for (QWidget* widget : group->findChildren<QWidget*>())
            widget->setEnabled(false);
    }
    BtnOK->hide();
    m_closeHintOff = true;
}

// Show: the texts of the current language; they do not depend on the mode.

void TFormZakladniDeskaDetaily::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormZakladniDeskaDetaily::FormShow() {
    const LanguageFile file = LanguageFile::current();
    applyTextTable(this, textsIn(file.language()), file);
    if (m_closeHintOff) {
        BtnZavrit->setToolTip(QString());
        BtnZavrit->setStatusTip(QString());
    }
    WindowPlacement::centreOnScreen(this);
}

// Port choice: every change of port puts both lists back on their last item.

void TFormZakladniDeskaDetaily::selectPortDefaults() {
    CBAGP->setCurrentIndex(CBAGP->count() > 2 ? 2 : -1);
    CBPCI->setCurrentIndex(CBPCI->count() > 1 ? 1 : -1);
}

void TFormZakladniDeskaDetaily::RBAGPClick() {
    if (!RBAGP->isChecked())
        return;
    selectPortDefaults();
    CBAGP->setEnabled(true);
    CBPCI->setEnabled(false);
}

void TFormZakladniDeskaDetaily::RBPCIClick() {
    if (!RBPCI->isChecked())
        return;
    selectPortDefaults();
    CBAGP->setEnabled(false);
    CBPCI->setEnabled(true);
}

void TFormZakladniDeskaDetaily::RBINTClick() {
    if (!RBINT->isChecked())
        return;
    selectPortDefaults();
    CBAGP->setEnabled(false);
    CBPCI->setEnabled(false);
}

void TFormZakladniDeskaDetaily::enableListsByPort() {
    if (RBAGP->isChecked()) {
        CBAGP->setEnabled(true);
        CBPCI->setEnabled(false);
    } else if (RBPCI->isChecked()) {
        CBAGP->setEnabled(false);
        CBPCI->setEnabled(true);
    } else if (RBINT->isChecked()) {
        CBAGP->setEnabled(false);
        CBPCI->setEnabled(false);
    }
}

// Storing

BoardDetailsFile::Values TFormZakladniDeskaDetaily::gatherValues() const {
    using BoardDetailsFile::Kind;
    BoardDetailsFile::Values values;
    for (const BoardDetailsFile::Row& row : BoardDetailsFile::rows()) {
        const QString control = QLatin1String(row.control);
        BoardDetailsFile::Value value;
        switch (row.kind) {
        case Kind::Check:
            value.checked = findChild<QAbstractButton*>(control)->isChecked();
            break;
        case Kind::Text:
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
    if (m_loadFailed)
        return;
    reportErrors(this, [this]() -> Status {
        const Result<QString> pathNamed = OwnerDetailLink::ownerFilePath(m_owner, BoardDetailsFile::suffix());
        if (!pathNamed)
            return pathNamed.failure();
        const QString& path = *pathNamed;
        // Held from the check for another writer to the last rename.
        const WriterLock lock;
        if (const Status held = lock.require(); !held)
            return held.failure();
        // Every value is written from the controls, so another writer's
        // change to any of them would be lost.
        if (!m_written.confirm(this, {path}))
            return {};
        if (const Status written = BoardDetailsFile::write(m_owner, gatherValues()); !written)
            return written.failure();
        emit detailFileChanged(BoardDetailsFile::suffix());
        accept();
        emit returningToRecord();
        return {};
    });
}

void TFormZakladniDeskaDetaily::BtnZavritClick() {
    reject();
}
