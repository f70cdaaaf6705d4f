// The texts the windows draw in colours of their own (blue values and
// links, red and dark red notices, the password field's red on sky blue)
// stay readable (WCAG AA, 4.5:1) on a light desktop palette and on a dark
// one, in either built-in style.
#include "AppTest.h"
#include "support/Contrast.h"

#include "app/TFormHeslo.h"
#include "app/TFormOProgramu.h"
#include "app/TFormOsobniUdaje.h"
#include "app/TFormVypocetOdmeny.h"
#include "common/Clock.h"
#include "core/record/ComponentSlot.h"
#include "details/TFormPoznamky.h"
#include "details/TFormPoznamkySlot.h"
#include "details/TFormSeriovaCisla.h"
#include "details/TFormUzivatelskeProfily.h"
#include "details/TFormZakladniDeskaDetaily.h"
#include "details/WarrantyCalendar.h"
#include "widgets/ReadableText.h"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <functional>
#include <memory>
#include <optional>

namespace {

const QString kOwner = QStringLiteral("Jan");

// The controls of a window named, or every one of a type.
using Controls = std::function<QList<QWidget*>(const QWidget& window)>;

Controls named(QStringList names) {
    return [names](const QWidget& window) {
        QList<QWidget*> found;
        for (const QString& name : names)
            found.append(window.findChild<QWidget*>(name));
        return found;
    };
}

template <class T> QList<QWidget*> every(const QWidget& window) {
    QList<QWidget*> found;
    for (T* control : window.findChildren<T*>())
        found.append(control);
    return found;
}

struct ColouredWindow {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> open;
    Controls texts; // those drawn in the program's own colours
};

const ColouredWindow kWindows[] = {
    {"ownerNotes", [] { return std::make_unique<TFormPoznamky>(nullptr, kOwner, true); },
     named({"MemoPoznamky"})},
    {"slotNotes",
     [] {
         return std::make_unique<TFormPoznamkySlot>(*findComponentSlot(QStringLiteral("CPU")), nullptr,
                                                    kOwner);
     },
     named({"MemoPoznamkyCPU"})},
    {"serialNumbers", [] { return std::make_unique<TFormSeriovaCisla>(nullptr, kOwner, true); },
     named({"MemoSeriovaCisla"})},
    {"motherboardDetails", [] { return std::make_unique<TFormZakladniDeskaDetaily>(nullptr, kOwner, true); },
     every<QComboBox>},
    {"userAccounts", [] { return std::make_unique<TFormUzivatelskeProfily>(nullptr, kOwner, true); },
     named({"MemoUzivatelskeJmeno", "MemoHeslo", "CBAdministrator", "MemoHlavniAdministrator", "Label7",
            "LBVysledek"})},
    {"personalData", [] { return std::make_unique<TFormOsobniUdaje>(); },
     named({"MemoOsobniJmeno", "MemoOsobniTelefon", "MemoOsobniEmail", "MemoOsobniWeb", "MaskEdit1"})},
    {"passwordPrompt", [] { return std::make_unique<TFormHeslo>(); }, named({"MaskEdit1"})},
    {"feeCalculator", [] { return std::make_unique<TFormVypocetOdmeny>(); }, named({"Label7"})},
    {"about", [] { return std::make_unique<TFormOProgramu>(); }, named({"Label8", "Label9"})},
};

class FixedColoursContrastTest : public AppTest, public ::testing::WithParamInterface<Look> {
protected:
    void SetUp() override {
        AppTest::SetUp();
        m_look.emplace(GetParam());
    }
    void TearDown() override {
        AppTest::TearDown();
        m_look.reset();
    }

    static void expectReadable(const QWidget* control) {
        const auto [text, background] = drawnColours(control, QPalette::Active);
        EXPECT_GE(ReadableText::contrastRatio(text, background), ReadableText::MinimumContrast)
            << control->objectName() << ": " << text.name() << " on " << background.name();
    }

    std::optional<AppliedLook> m_look;
};

TEST_P(FixedColoursContrastTest, EveryWindowsOwnColoursReadWell) {
    for (const ColouredWindow& entry : kWindows) {
        SCOPED_TRACE(entry.name);
        const std::unique_ptr<QWidget> window = entry.open();
        int checked = 0;
        for (const QWidget* control : entry.texts(*window)) {
            ASSERT_NE(control, nullptr);
            // A disabled control keeps the style's own grey.
            if (!control->isEnabled())
                continue;
            expectReadable(control);
            ++checked;
        }
        EXPECT_GT(checked, 0);
    }
}

// The password field turns sky blue once typing begins; its red reads on
// that as on the field's usual background.
TEST_P(FixedColoursContrastTest, PasswordFieldReadsWhileTyping) {
    for (const ColouredWindow& entry : kWindows) {
        const std::unique_ptr<QWidget> window = entry.open();
        auto* field = window->findChild<QLineEdit*>(QStringLiteral("MaskEdit1"));
        if (!field)
            continue;
        SCOPED_TRACE(entry.name);
        typeText(field, QStringLiteral("abc"));
        EXPECT_EQ(field->palette().color(QPalette::Base), QColor(166, 202, 240));
        expectReadable(field);
    }
}

TEST_P(FixedColoursContrastTest, ProgramColoursStayWhereTheyRead) {
    const TFormSeriovaCisla window(nullptr, kOwner, true);
    const QColor blue =
        drawnColours(window.findChild<QWidget*>(QStringLiteral("MemoSeriovaCisla")), QPalette::Active).first;
    if (GetParam().dark) {
        // A lighter shade of the same blue.
        EXPECT_EQ(blue.hue(), QColor(Qt::blue).hue());
        EXPECT_GT(blue.lightness(), QColor(Qt::blue).lightness());
    } else {
        EXPECT_EQ(blue, QColor(Qt::blue));
    }
}

// The warranty calendar's red weekend days and the circle around today.
TEST_P(FixedColoursContrastTest, WarrantyCalendarReadsWell) {
    WarrantyCalendar calendar;
    calendar.resize(calendar.sizeHint());
    const QColor base = calendar.palette().color(QPalette::Active, QPalette::Base);
    for (const Qt::DayOfWeek day : {Qt::Saturday, Qt::Sunday}) {
        const QColor weekend = calendar.weekdayTextFormat(day).foreground().color();
        EXPECT_EQ(weekend.hue(), QColor(Qt::red).hue());
        EXPECT_GE(ReadableText::contrastRatio(weekend, base), ReadableText::MinimumContrast) << day;
    }
    // The circle is what changes when it is switched on; a graphic, it
    // needs 3:1 against the cell.
    const QDate today = Clock::today();
    calendar.setSelectedDate(today.addMonths(1)); // today's cell not highlighted
    calendar.setCurrentPage(today.year(), today.month());
    const QImage without = calendar.grab().toImage();
    calendar.setTodayCircle(true);
    const QImage with = calendar.grab().toImage();
    ASSERT_EQ(with.size(), without.size());
    double circle = 0;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y))
                circle = qMax(circle, ReadableText::contrastRatio(with.pixelColor(x, y), base));
    EXPECT_GE(circle, 3.0);
}

INSTANTIATE_TEST_SUITE_P(Looks, FixedColoursContrastTest, ::testing::ValuesIn(kLooks),
                         [](const auto& info) { return lookName(info.param); });

} // namespace
