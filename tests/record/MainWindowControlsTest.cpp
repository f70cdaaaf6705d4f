// The main window's controls: names, kinds, limits, order and pictures.
#include "MainWindowFixture.h"
#include "support/Controls.h"
#include "widgets/ReadableText.h"

#include "record/ColumnHeading.h"

#include "core/record/ComponentSlot.h"
#include "record/RecordControls.h"
#include "widgets/Memo.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>

namespace {

// One row of the inventory. The kind is tested with QObject::inherits, and every name in the list
// must belong to exactly one object of that kind.
struct KindRow {
    const char* kind; // class the control must be (or inherit)
    // The names are joined from several string literals. Each literal ends with a space, so the
    // last name of one part stays apart from the first name of the next.
    const char* names;
};

// Every named control of the window, by kind.
const KindRow kInventory[] = {
    {"QMenuBar", "MainMenu1"},
    {"QAction", "Konec3 TiskSeznamu oeminfoini1 Zruka1 Osobndaje1 Vpoetodmny1 ExportovatImportovat1 "
                "Importovatdetekovandata1 Smazatve1 Nastaven1 ExportdoPDF1 OvladaeIntel1 OvladaeVIA1 "
                "OvladaenVidia1 OvladaeASPI1 GrafickkartyATI1 WindowsUpdate1 Tematanpovdy1 Domovskstrnka1 "
                "Aktualizace1 Konec2"},
    {"QMenu", "Nstroje1 Dleitodkazy1 Konec1"},
    {"QGroupBox", "GroupBox1 GroupBox19 GroupBox12"},
    {"QTabWidget", "PageControl"},
    {"MemoLine", "MemoMajitel MemoTelefon MemoOddeleni MemoSP MemoZakladniDeskaJmeno MemoZakladniDeskaBIOS "
                 "MemoCipsetJmeno MemoCipsetVerze MemoGrafikaJmeno MemoGrafikaVerze MemoGrafikaPamet "
                 "MemoCDDVD1Jmeno MemoCDDVD2Jmeno MemoCDDVD1FW MemoCDDVD2FW Memo1Harddisk Memo2Harddisk "
                 "Memo3Harddisk Memo1Pamet Memo2Pamet Memo3Pamet Memo4Pamet MemoCPUFrekvence MemoCPUTyp "
                 "MemoSitovaKarta MemoMAC MemoNazevPocitace MemoIPAdresa MemoMaska MemoSkupina MemoDomena "
                 "Memo1AVKarta Memo2AVKarta MemoHerniZarizeni MemoSouborovyManazer MemoProhlizecObrazku "
                 "MemoArchivator MemoFirewall MemoAntivirus MemoKancelarskyBalik MemoProhlizec "
                 "MemoEmailovyKlient MemoKodeky"},
    {"MemoText", "MemoAdresaFirmy MemoOSSerial MemoWU Memo1 Memo4Harddisk MemoMonitor MemoTiskarna MemoCase "
                 "MemoZdroj MemoASPI"},
    {"QComboBox", "CBOS CBTypPocitace CBGrafickaKartaKonektor CBCPU CBCPUL2Cache CBCPUPatice CBRPM1Harddisk "
                  "CBRPM2Harddisk CBRPM3Harddisk CBRPM4Harddisk CBCache1Harddisk CBCache2Harddisk "
                  "CBCache3Harddisk CBCache4Harddisk CBKonektor1Harddisk CBKonektor2Harddisk "
                  "CBKonektor3Harddisk CBKonektor4Harddisk CBRAID1 CBRAID2 CBRAID3 CBRAID4 CBTyp1Pamet "
                  "CBTyp2Pamet CBTyp3Pamet CBTyp4Pamet CBRychlost1Pamet CBRychlost2Pamet CBRychlost3Pamet "
                  "CBRychlost4Pamet CBMonitorKonektor CBTiskarnaKonektor CBZdrojKabelaz"},
    {"QCheckBox",
     "CBDualCore CBDHCP CBSouborovyManazer CBProhlizecObrazku CBArchivator CBFirewall CBAntivirus "
     "CBKancelarskyBalik CBProhlizec CBEmailovyKlient CBKodeky CBASPI"},
    {"QRadioButton", "RBSkupina RBDomena"},
    {"QDateEdit", "DatePickerSestaveno"},
    {"QPushButton", "BtnPoznamky BtnNastaveniSestaveni BtnNastaveniSestaveniStorno BtnUzivatelskeProfily "
                    "BtnZakladniDeskaDetaily BtnSeriovaCisla BtnPridat BtnUlozit BtnUpravit BtnSmazat "
                    "BtnNovyMajitel BtnUvodniPanel"},
    {"QLabel",
     "Label1 Label2 Label3 Label4 Label5 Label6 Label7 Label8 Label9 Label11 Label12 Label13 Label14 "
     "Label15 Label16 Label17 Label18 Label19 Label20 Label21 Label22 Label23 Label24 Label25 Label26 "
     "Label28 Label29 Label30 Label31 Label32 Label33 Label34 Label35 Label36 Label37 Label38 Label39 "
     "Label40 Label42 Label43 Label44 Label45 Label46 Label47 Label48 Label49 Label50 Label51 Label52 "
     "Label53 Label54 Panel1"},
    {"QStatusBar", "StatusBar1"},
};

// Splits on spaces and skips empty parts, so doubled or trailing spaces give no empty name. Two
// literals joined without a space would instead fuse two names into one that is then not found.
QStringList names(const char* list) {
    return QString::fromLatin1(list).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

TEST_F(MainWindowTest, EveryControlExistsUnderItsNameAndKind) {
    createWindow();
    for (const KindRow& row : kInventory) {
        for (const QString& name : names(row.names)) {
            // findChildren searches the whole tree under the window. The size check of 1 therefore
            // catches a name given to two objects anywhere below it, as well as a missing one.
            const QList<QObject*> found = w().findChildren<QObject*>(name);
            ASSERT_EQ(found.size(), 1) << name.toStdString() << " must exist exactly once";
            // inherits also accepts subclasses, so a control of a class derived from the row's
            // kind passes.
            EXPECT_TRUE(found.first()->inherits(row.kind)) << name.toStdString() << " is not a " << row.kind;
        }
    }
}

// A field that wraps has room for a second line, or a wrapped name would
// show cut in half with no scroll bar to reach it.
TEST_F(MainWindowTest, WrappingFieldsShowTwoWholeLines) {
    createWindow();
    // Only shown MemoText fields that wrap are checked; a NoWrap field keeps a single line and
    // needs no second one.
    for (MemoText* memo : w().findChildren<MemoText*>()) {
        if (memo->isHidden() || memo->lineWrapMode() == QPlainTextEdit::NoWrap)
            continue;
        // The room is the inner height: the height less the frame at top and bottom and the
        // document margin on both sides. For example, height 40 with frame 1 and margin 4 leaves
        // 40 - 2 - 8 = 30 pixels, which is enough for a line spacing up to 15.
        const int room =
            memo->height() - 2 * memo->frameWidth() - 2 * int(memo->document()->documentMargin());
        EXPECT_GE(room, 2 * memo->fontMetrics().lineSpacing()) << memo->objectName().toStdString();
    }
}

TEST_F(MainWindowTest, MembersAreTheNamedControls) {
    createWindow();
    // Each typed lookup by name must give the very object a plain findChild finds under that name.
    // The list spans menus, actions, a tab page and controls of several kinds.
    const std::pair<QObject*, const char*> members[] = {
        {control<MemoLine>(w(), "MemoMajitel"), "MemoMajitel"},
        {control<QComboBox>(w(), "CBOS"), "CBOS"},
        {control<MemoText>(w(), "Memo4Harddisk"), "Memo4Harddisk"},
        {control<QComboBox>(w(), "CBRAID3"), "CBRAID3"},
        {control<QComboBox>(w(), "CBRychlost4Pamet"), "CBRychlost4Pamet"},
        {control<QLabel>(w(), "Label51"), "Label51"},
        {control<QRadioButton>(w(), "RBDomena"), "RBDomena"},
        {control<MemoText>(w(), "MemoASPI"), "MemoASPI"},
        {control<QAction>(w(), "Smazatve1"), "Smazatve1"},
        {control<QMenu>(w(), "Nstroje1"), "Nstroje1"},
        {control<QWidget>(w(), "TabSheetSW"), "TabSheetSW"},
        {control<QLabel>(w(), "Panel1"), "Panel1"},
        {control<QPushButton>(w(), "BtnUvodniPanel"), "BtnUvodniPanel"},
    };
    // Structured binding splits each pair into the object from the typed lookup and its name.
    for (const auto& [member, name] : members)
        EXPECT_EQ(member, w().findChild<QObject*>(QLatin1String(name))) << name;
}

TEST_F(MainWindowTest, StatusImagesAreThreeHiddenPicturesPerSlot) {
    createWindow();
    // Each slot needs three pictures named from its key: Ano, Ne and a Pozor picture. For the
    // GrafickaKarta slot, the Pozor name is spelled differently from the key.
    for (const ComponentSlot& slot : componentSlots()) {
        const QString key = QLatin1String(slot.key);
        const QString pozor = key == QLatin1String("GrafickaKarta")
                                  ? QStringLiteral("ZarukaGrafickakartaPozor")
                                  : "Zaruka" + key + "Pozor";
        // Ano and Ne are always built from the key; only the Pozor name has the special case
        // above.
        const QStringList imageNames{"Zaruka" + key + "Ano", "Zaruka" + key + "Ne", pozor};
        for (const QString& name : imageNames) {
            auto* image = w().findChild<QLabel*>(name);
            ASSERT_NE(image, nullptr) << name.toStdString();
            EXPECT_TRUE(image->isHidden()) << name.toStdString();
            // Every picture is a fixed 15 by 15 pixels.
            EXPECT_EQ(image->size(), QSize(15, 15));
        }
        // LastDay must map to the Pozor picture, including the slot whose Pozor name is spelled
        // apart, so the window's own mapping is checked against the names built here.
        EXPECT_EQ(w().warrantyImage(slot, WarrantyStatus::LastDay)->objectName(), pozor);
    }
    // 63 labels in total start with Zaruka. At three pictures per slot this matches 21 slots when
    // every such label is a slot picture, so an extra Zaruka label or a change in componentSlots()
    // alters the count.
    EXPECT_EQ(w().findChildren<QLabel*>(QRegularExpression(QStringLiteral("^Zaruka"))).size(), 63);
}

TEST_F(MainWindowTest, StatusPicturesShowTheirColours) {
    createWindow();
    const ComponentSlot& slot = componentSlots()[0];
    // Reads one pixel of the first slot's picture for a status, in pixmap coordinates.
    auto pixel = [&](WarrantyStatus status, int x, int y) {
        return w().warrantyImage(slot, status)->pixmap().toImage().pixelColor(x, y);
    };
    // The colour tests use thresholds rather than exact values, so a shade may change as long as
    // it stays clearly green or red. For example, (200, 30, 30) counts as reddish and (20, 180,
    // 40) as greenish.
    auto greenish = [](const QColor& c) { return c.green() > 120 && c.red() < 80; };
    auto reddish = [](const QColor& c) { return c.red() > 150 && c.green() < 80; };
    // The centre pixel (7, 7) of the 15-pixel picture carries the status colour.
    EXPECT_TRUE(greenish(pixel(WarrantyStatus::Valid, 7, 7)));
    EXPECT_TRUE(reddish(pixel(WarrantyStatus::Expired, 7, 7)));
    // Last day: red top left and bottom right, green top right and bottom left.
    EXPECT_TRUE(reddish(pixel(WarrantyStatus::LastDay, 5, 5)));
    // These four points sit two pixels from the centre in each diagonal direction, so each one
    // falls in a different quarter of the LastDay picture.
    EXPECT_TRUE(reddish(pixel(WarrantyStatus::LastDay, 9, 9)));
    EXPECT_TRUE(greenish(pixel(WarrantyStatus::LastDay, 9, 5)));
    EXPECT_TRUE(greenish(pixel(WarrantyStatus::LastDay, 5, 9)));
    // The corners are the button-face background.
    EXPECT_EQ(pixel(WarrantyStatus::Valid, 0, 0), w().palette().color(QPalette::Button));
}

TEST_F(MainWindowTest, TypingLimitsOfTheMemos) {
    createWindow();
    // The expected typing limit for each named memo.
    const std::pair<const char*, int> limits[] = {
        {"MemoMajitel", 0}, {"MemoTelefon", 14}, {"MemoSP", 4},        {"MemoOSSerial", 29},
        {"MemoWU", 7},      {"MemoMAC", 17},     {"MemoIPAdresa", 15}, {"MemoMaska", 15},
    };
    for (const auto& [name, limit] : limits) {
        QWidget* memo = w().control(QLatin1String(name));
        // The names in the table are MemoLine or MemoText controls; a MemoLine cast is tried
        // first, then MemoText.
        if (auto* line = qobject_cast<MemoLine*>(memo))
            EXPECT_EQ(line->typingLimit(), limit) << name;
        else
            EXPECT_EQ(qobject_cast<MemoText*>(memo)->typingLimit(), limit) << name;
        // Text set by code is never cut.
        const QString longText(40, QLatin1Char('7'));
        RecordControls::setText(memo, longText);
        EXPECT_EQ(RecordControls::text(memo), longText) << name;
    }
}

TEST_F(MainWindowTest, RecordMemosAndListsAreBlue) {
    createWindow();
    // The names cover the first MemoLine, the first and last MemoText, and the first and last
    // combo of the inventory.
    for (const char* name : {"MemoMajitel", "MemoAdresaFirmy", "CBOS", "CBZdrojKabelaz", "MemoASPI"}) {
        QWidget* control = w().control(QLatin1String(name));
        EXPECT_EQ(control->palette().color(QPalette::Active, QPalette::Text), QColor(Qt::blue)) << name;
    }
    // Pure red does not stand out enough from the button face: a darker red.
    const QPalette& button = control<QPushButton>(w(), "BtnNastaveniSestaveni")->palette();
    const QColor red = button.color(QPalette::Active, QPalette::ButtonText);
    // Only the hue is compared with pure red, so the lightness may differ. The contrast ratio
    // against the button face must still reach MinimumContrast.
    EXPECT_EQ(red.hue(), QColor(Qt::red).hue());
    EXPECT_GE(ReadableText::contrastRatio(red, button.color(QPalette::Active, QPalette::Button)),
              ReadableText::MinimumContrast);
}

// A drop-down list opens in the window's font, as the field shows it.
TEST_F(MainWindowTest, DropDownListsOpenInTheWindowsFont) {
    createWindow();
    // The window is shown before any popup opens, so each combo opens its list from a visible
    // window.
    w().show();
    for (QComboBox* combo : w().findChildren<QComboBox*>()) {
        combo->showPopup();
        EXPECT_EQ(combo->view()->font(), w().font()) << combo->objectName().toStdString();
        // Both the list view and the window holding it are checked, because the popup window's
        // font can differ from the view's.
        EXPECT_EQ(combo->view()->window()->font(), w().font()) << combo->objectName().toStdString();
        // Each popup is closed before the next combo opens its own.
        combo->hidePopup();
    }
}

TEST_F(MainWindowTest, OwnerGroupTabOrder) {
    createWindow();
    const QStringList order{
        "MemoMajitel", "MemoTelefon",           "MemoAdresaFirmy",     "MemoOddeleni",
        "BtnPoznamky", "BtnNastaveniSestaveni", "DatePickerSestaveno", "BtnNastaveniSestaveniStorno"};
    // Checks each adjacent pair in turn; i stops one before the end, so the last name is only ever
    // a target.
    for (int i = 0; i + 1 < order.size(); ++i) {
        // Widgets that never take the tab focus, and the inner parts of a
        // composite control (the date editor's line edit), do not count.
        QWidget* current = w().control(order[i]);
        // Walks the focus chain from the current control. The first focusable widget that is
        // neither in the list nor a direct child of the current control ends the walk, so an
        // unlisted widget between two listed ones makes the name check fail.
        QWidget* next = current->nextInFocusChain();
        // The picker and the cancel button take no focus while the set
        // button covers them, but keep their place in the order.
        while (!order.contains(next->objectName()) &&
               (!(next->focusPolicy() & Qt::TabFocus) || next->parentWidget() == current))
            next = next->nextInFocusChain();
        EXPECT_EQ(next->objectName(), order[i + 1]) << "after " << order[i].toStdString();
    }
}

TEST_F(MainWindowTest, TwelveTabSheetsInOrderOperatingSystemFirst) {
    createWindow();
    const QStringList pages{"TabSheetOS",        "TabSheetZakladniDeska", "TabSheetGrafickaKarta",
                            "TabSheetCDDVD",     "TabSheetHarddisk",      "TabSheetPameti",
                            "TabSheetProcesor",  "TabSheetSitovaKarta",   "TabSheetMultimediaAHry",
                            "TabSheetPeriferie", "TabSheetCaseAZdroj",    "TabSheetSW"};
    // ASSERT stops the test if the count is wrong, because the loop below indexes pages 0 to 11
    // directly.
    ASSERT_EQ(control<QTabWidget>(w(), "PageControl")->count(), 12);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(control<QTabWidget>(w(), "PageControl")->widget(i)->objectName(), pages[i]);
    // TabSheetOS, the first page, must be the one shown after creation.
    EXPECT_EQ(control<QTabWidget>(w(), "PageControl")->currentWidget(), control<QWidget>(w(), "TabSheetOS"));
    // The tabs stand in several rows inside the page control's width.
    auto* rows = w().findChild<QWidget*>(QStringLiteral("PageControlTabs"));
    ASSERT_NE(rows, nullptr);
    EXPECT_GT(rows->height(), 30);
}

TEST_F(MainWindowTest, MenuTreeInOrder) {
    createWindow();
    // Lists a menu's actions by object name and writes each separator as "-", so separator
    // positions are checked along with the names.
    auto items = [](QMenu* menu) {
        QStringList list;
        for (QAction* action : menu->actions())
            list << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
        return list;
    };
    QStringList top;
    for (QAction* action : control<QMenuBar>(w(), "MainMenu1")->actions())
        top << (action->menu() ? action->menu()->objectName() : action->objectName());
    EXPECT_EQ(top, QStringList({"Konec3", "Nstroje1", "Dleitodkazy1", "Konec1"}));
    EXPECT_EQ(items(control<QMenu>(w(), "Nstroje1")),
              QStringList({"TiskSeznamu", "-", "oeminfoini1", "Zruka1", "-", "Osobndaje1", "Vpoetodmny1", "-",
                           "ExportovatImportovat1", "-", "Importovatdetekovandata1", "-", "Smazatve1", "-",
                           "Nastaven1"}));
    EXPECT_EQ(items(control<QMenu>(w(), "Dleitodkazy1")),
              QStringList({"ExportdoPDF1", "-", "OvladaeIntel1", "OvladaeVIA1", "OvladaenVidia1",
                           "OvladaeASPI1", "-", "GrafickkartyATI1", "-", "WindowsUpdate1"}));
    EXPECT_EQ(items(control<QMenu>(w(), "Konec1")),
              QStringList({"Tematanpovdy1", "-", "Domovskstrnka1", "-", "Aktualizace1", "-", "Konec2"}));
}

TEST_F(MainWindowTest, FixedWindowOfTheClientSize) {
    createWindow();
    // 995 is the width, and 555 is the height left below the menu bar. The bar's size hint is
    // subtracted because it lies inside the window's height.
    EXPECT_EQ(w().width(), 995);
    EXPECT_EQ(w().height() - control<QMenuBar>(w(), "MainMenu1")->sizeHint().height(), 555);
    // Equal minimum and maximum sizes fix the size; the two flags must also be off, so there is no
    // minimize or maximize button.
    EXPECT_EQ(w().minimumSize(), w().maximumSize());
    EXPECT_FALSE(w().windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(w().windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // Add, Save and Edit share one place.
    EXPECT_EQ(control<QPushButton>(w(), "BtnPridat")->geometry(),
              control<QPushButton>(w(), "BtnUlozit")->geometry());
    EXPECT_EQ(control<QPushButton>(w(), "BtnPridat")->geometry(),
              control<QPushButton>(w(), "BtnUpravit")->geometry());
    // The shared place of Add, Save and Edit is 84 by 25 pixels; Label30, Label31 and Label32
    // likewise share one geometry.
    EXPECT_EQ(control<QPushButton>(w(), "BtnPridat")->size(), QSize(84, 25));
    EXPECT_EQ(control<QPushButton>(w(), "BtnUvodniPanel")->width(), 120);
    EXPECT_EQ(control<QLabel>(w(), "Label30")->geometry(), control<QLabel>(w(), "Label31")->geometry());
    EXPECT_EQ(control<QLabel>(w(), "Label30")->geometry(), control<QLabel>(w(), "Label32")->geometry());
}

TEST_F(MainWindowTest, HeadingColumnsStartAtTheBars) {
    // The columns follow the heading's text once the window is shown.
    createWindow().show();
    // Each combo of a disk row starts where its column title's bar stands.
    const QString heading = control<QLabel>(w(), "Label44")->text();
    const QFontMetrics metrics(control<QLabel>(w(), "Label44")->font());
    const int firstBar = int(heading.indexOf(QLatin1Char('|')));
    // The parts after the first bar move right by the heading's widening,
    // so the name field takes the room the row would otherwise leave empty.
    const auto* parts = qobject_cast<const ColumnHeadingLabel*>(control<QLabel>(w(), "Label44"));
    ASSERT_NE(parts, nullptr);
    EXPECT_GT(parts->widening(), 0);
    // Expected x = label x + width of the text before the first bar + widening. For example, with
    // the label at 10, 200 pixels of text before the bar and a widening of 30, CBRPM1Harddisk must
    // start at 240.
    const int expected = control<QLabel>(w(), "Label44")->x() +
                         metrics.horizontalAdvance(heading.left(firstBar)) + parts->widening();
    EXPECT_EQ(control<QComboBox>(w(), "CBRPM1Harddisk")->x(), expected);
    // The RAID combo's right edge must come within 50 pixels of the page control's width, so the
    // row reaches nearly across the page.
    EXPECT_GE(control<QComboBox>(w(), "CBRAID1")->geometry().right() + 50,
              control<QTabWidget>(w(), "PageControl")->width());
    // These three checks keep the row in order without overlap: the name field ends before RPM,
    // RPM ends before cache, and the connector ends before RAID.
    EXPECT_LT(control<MemoLine>(w(), "Memo1Harddisk")->geometry().right(),
              control<QComboBox>(w(), "CBRPM1Harddisk")->x());
    EXPECT_LT(control<QComboBox>(w(), "CBRPM1Harddisk")->geometry().right(),
              control<QComboBox>(w(), "CBCache1Harddisk")->x());
    EXPECT_LT(control<QComboBox>(w(), "CBKonektor1Harddisk")->geometry().right(),
              control<QComboBox>(w(), "CBRAID1")->x());
}

} // namespace
