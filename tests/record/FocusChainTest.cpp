// Every stop of the main window's Tab chain is a control the user can see
// take the focus: shown, of some size, on the window and not lying under
// another control.
#include "MainWindowFixture.h"
#include "support/Controls.h"

#include "record/WorkMode.h"
#include "widgets/Memo.h"

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// Why a focused widget cannot show its focus; empty when it can.
QString hiddenFocus(const QWidget* window, const QWidget* focus) {
    // The checks run in order and the first that fails gives the reason. A hidden widget is
    // reported as not shown even if it also has no size.
    if (!focus->isVisible())
        return QStringLiteral("not shown");
    // A widget under 4 pixels in either direction is too small for a focus frame to be seen.
    if (focus->width() < 4 || focus->height() < 4)
        return QStringLiteral("no size");
    // The widget's rectangle moved into window coordinates, so it can be compared with the
    // window's own rectangle.
    const QRect onWindow(focus->mapTo(window, QPoint(0, 0)), focus->size());
    if (!window->rect().contains(onWindow))
        return QStringLiteral("off the window");
    // childAt gives the deepest widget at the centre. A child of the focused widget still counts
    // as the focused widget, while anything else means it lies underneath. Nothing at all is
    // reported as "nothing".
    const QWidget* top = window->childAt(onWindow.center());
    if (top != focus && !focus->isAncestorOf(top))
        return QStringLiteral("under ") + (top ? top->objectName() : QStringLiteral("nothing"));
    return QString();
}

// The chain is walked once in each of the three work modes listed below.
class FocusChainTest : public MainWindowTest, public ::testing::WithParamInterface<WorkMode> {};

TEST_P(FocusChainTest, EveryTabStopShowsTheFocus) {
    TFormHlavni& window = newOwner();
    // newOwner already leaves the window in the add mode, so only the other modes are entered.
    if (GetParam() != WorkMode::AddNewOwner)
        window.enterWorkMode(GetParam());
    window.show();
    // The window must be active, or setFocus and Tab presses do not move the application's focus
    // widget.
    QApplication::setActiveWindow(&window);
    control<QTabWidget>(window, "PageControl")->setCurrentWidget(control<QWidget>(window, "TabSheetOS"));
    // The walk starts at the owner field where it can take input. In modes where it is disabled it
    // starts at BtnUpravit.
    control<MemoLine>(window, "MemoMajitel")->isEnabled()
        ? control<MemoLine>(window, "MemoMajitel")->setFocus()
        : control<QPushButton>(window, "BtnUpravit")->setFocus();
    QWidget* first = QApplication::focusWidget();
    ASSERT_NE(first, nullptr);
    QStringList stops;
    QWidget* focus = first;
    // At most 200 Tab presses, so a chain that never returns to its start ends the loop instead of
    // running on.
    for (int step = 0; step < 200; ++step) {
        const QString why = hiddenFocus(&window, focus);
        EXPECT_TRUE(why.isEmpty()) << "after " << stops.join(QLatin1String(", ")).toStdString() << ": "
                                   << focus->metaObject()->className() << " '"
                                   << focus->objectName().toStdString() << "' " << why.toStdString();
        stops << focus->objectName();
        QTest::keyClick(focus, Qt::Key_Tab);
        focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        if (focus == first)
            break;
    }
    // If 200 presses never lead back to the first widget, the chain is reported as open.
    EXPECT_EQ(focus, first) << "the chain does not come round";
    // The chain must pass through at least four stops, so a window where Tab stays on one or two
    // widgets fails.
    EXPECT_GE(stops.size(), 4);
}

INSTANTIATE_TEST_SUITE_P(Modes, FocusChainTest,
                         ::testing::Values(WorkMode::AddNewOwner, WorkMode::SelectOwner,
                                           WorkMode::EditCurrentOwner));

} // namespace
