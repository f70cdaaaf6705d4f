#include "widgets/WindowInstance.h"
#include "support/TestEnvironment.h"

#include <QDialog>
#include <QPointer>

namespace {

class Probe : public QDialog {
public:
    explicit Probe(QWidget* owner) : QDialog(owner) { ++created; }
    static inline int created = 0;
};

class WindowInstanceTest : public TessaroTest {
protected:
    void SetUp() override {
        TessaroTest::SetUp();
        Probe::created = 0;
    }
    void TearDown() override {
        WindowInstance<Probe>::release();
        TessaroTest::TearDown();
    }
};

// Held in the reference while shown, owned by the owner, freed after;
// every opening is a new window.
TEST_F(WindowInstanceTest, ShowModalCreatesHoldsAndFrees) {
    QWidget owner;
    for (int opening = 1; opening <= 2; ++opening) {
        QPointer<QWidget> shown;
        whenModalShown([&](QWidget* modal) {
            shown = modal;
            EXPECT_EQ(modal, WindowInstance<Probe>::get());
            EXPECT_EQ(modal->parentWidget(), &owner);
            static_cast<QDialog*>(modal)->accept();
        });
        WindowInstance<Probe>::showModal(&owner);
        EXPECT_EQ(Probe::created, opening);
        EXPECT_TRUE(shown.isNull()) << "freed after closing";
        EXPECT_EQ(WindowInstance<Probe>::get(), nullptr);
    }
}

// A window of the class created elsewhere (hidden) is the one shown: no
// second instance while the reference holds one.
TEST_F(WindowInstanceTest, ExistingInstanceIsShownNotDoubled) {
    QWidget owner;
    Probe* hidden = WindowInstance<Probe>::create(&owner);
    EXPECT_EQ(WindowInstance<Probe>::create(&owner), hidden);
    QWidget* shown = nullptr;
    whenModalShown([&](QWidget* modal) {
        shown = modal;
        static_cast<QDialog*>(modal)->reject();
    });
    WindowInstance<Probe>::showModal(&owner);
    EXPECT_EQ(shown, hidden);
    EXPECT_EQ(Probe::created, 1);
    EXPECT_EQ(WindowInstance<Probe>::get(), nullptr);
}

// A window freed by someone else leaves the reference empty, not dangling.
TEST_F(WindowInstanceTest, ReferenceEmptiesWhenTheWindowIsDeleted) {
    delete WindowInstance<Probe>::create(nullptr);
    EXPECT_EQ(WindowInstance<Probe>::get(), nullptr);
    EXPECT_NE(WindowInstance<Probe>::create(nullptr), nullptr);
    EXPECT_EQ(Probe::created, 2);
}

} // namespace
