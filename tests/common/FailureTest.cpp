#include "common/Failure.h"
#include "common/Result.h"
#include "support/core/CoreEnvironment.h"

#include <QString>
#include <cerrno>
#include <gtest/gtest.h>
#include <type_traits>

namespace {

constexpr FailureKind kTwoValues{"TwoValues"};
constexpr FailureKind kNoMarker{"NoMarker"};
constexpr FailureKind kCauseInside{"CauseInside"};
// A kind no table holds.
constexpr FailureKind kUnknown{"Unknown"};

const TextEntry kTexts[] = {
    {"Dialogs", kTwoValues.key(), "Soubor \"%1\" nelze zapsat do \"%2\".", "", TextProperty::Held},
    {"Dialogs", kNoMarker.key(), "Soubor nelze zapsat.", "", TextProperty::Held},
    {"Dialogs", kCauseInside.key(), "Soubor \"%1\" nelze zapsat: %2. Zůstal, jak byl.", "",
     TextProperty::Held},
};

// A kind is never made from a bare string by chance, so a misspelt one
// does not compile.
static_assert(!std::is_convertible_v<const char*, FailureKind>);
static_assert(!std::is_invocable_v<decltype(&Failure::is), const Failure&, const char*>);

struct MessageCase {
    FailureKind kind;
    QStringList args;
    QString expected;
};

} // namespace

TEST(Failure, TheMessageIsFilledOncePathFirstAndNeverLosesTheName) {
    const MessageCase cases[] = {
        // A marker inside a value is shown as it stands.
        {kTwoValues, {"a%2.txt", "b"}, "Soubor \"a%2.txt\" nelze zapsat do \"b\"."},
        // A text that lost its marker still names the file.
        {kNoMarker, {"/data/x.txt"}, "Soubor nelze zapsat. /data/x.txt"},
        {kNoMarker, {}, "Soubor nelze zapsat."},
        // A name that is not UTF-8 shows its bytes as Latin-1.
        {kTwoValues,
         {QStringLiteral("caf") + QChar(0xDCE9), "b"},
         QStringLiteral("Soubor \"caf\u00e9\" nelze zapsat do \"b\".")},
        // A key no table holds is shown rather than nothing.
        {kUnknown, {}, "Unknown"},
    };
    for (const MessageCase& c : cases) {
        const Failure failure(kTexts, c.kind, c.args);
        EXPECT_EQ(failure.message(), c.expected) << c.kind.key();
        EXPECT_EQ(failure.path(), c.args.value(0));
        EXPECT_EQ(failure.systemError(), 0);
        EXPECT_TRUE(failure.is(c.kind));
    }
    EXPECT_EQ(Failure(kTexts, kNoMarker, {}, EROFS).systemError(), EROFS);
}

// A kind is its key: one made from a table's entry is the constant of that
// key, and no other.
TEST(Failure, AKindIsTheKeyOfItsText) {
    const Failure failure(kTexts, FailureKind(kTexts[1].key), {"p"});
    EXPECT_TRUE(failure.is(kNoMarker));
    EXPECT_FALSE(failure.is(kTwoValues));
    EXPECT_TRUE(failure.kind() == FailureKind(QByteArray("NoMarker").constData()));
    EXPECT_STREQ(failure.key(), "NoMarker");
}

// The causes' texts come from the language file: Czech, as a test sets it.
using FailureCauseTest = CoreTest;

// A system error adds what it means for the user: in the place after the
// message's own values where the text has one, else as a sentence after it
// (the file named first where a translation lost its marker). An error with
// no cause of its own is told in the system's words, never by a guess.
TEST_F(FailureCauseTest, ASystemErrorAddsItsCause) {
    struct CauseCase {
        FailureKind kind;
        QStringList args;
        int error;
        QString expected;
    };
    const CauseCase cases[] = {
        {kCauseInside,
         {"a.txt"},
         ENOSPC,
         QStringLiteral("Soubor \"a.txt\" nelze zapsat: na disku není dost volného místa. Zůstal, jak byl.")},
        {kTwoValues,
         {"a", "b"},
         EROFS,
         QStringLiteral("Soubor \"a\" nelze zapsat do \"b\". Důvod: disk je jen pro čtení.")},
        {kNoMarker,
         {"/x"},
         EISDIR,
         QStringLiteral("Soubor nelze zapsat. /x Důvod: na místě souboru je složka.")},
        {kTwoValues,
         {"a", "b"},
         EXDEV,
         QStringLiteral("Soubor \"a\" nelze zapsat do \"b\". Důvod: ") + qt_error_string(EXDEV) + '.'},
        // A value that looks like the cause's marker stays as it is.
        {kCauseInside,
         {"%2.txt"},
         EACCES,
         QStringLiteral("Soubor \"%2.txt\" nelze zapsat: nemáte oprávnění k této složce nebo souboru. "
                        "Zůstal, jak byl.")},
    };
    for (const CauseCase& c : cases) {
        SCOPED_TRACE(c.kind.key());
        EXPECT_EQ(Failure(kTexts, c.kind, c.args, c.error).message(), c.expected);
    }
}

TEST(Failure, AResultHoldsEitherItsValueOrWhatFailed) {
    Result<QString> made(QStringLiteral("value"));
    ASSERT_TRUE(made);
    EXPECT_EQ(*made, "value");
    const Result<QString> failed(Failure(kTexts, kNoMarker, {"p"}));
    ASSERT_FALSE(failed);
    EXPECT_TRUE(failed.failure().is(kNoMarker));

    const Status done;
    EXPECT_TRUE(done.ok());
    // A failure handed on keeps what it said.
    const auto handOn = [&]() -> Status { return failed.failure(); };
    const Status status = handOn();
    ASSERT_FALSE(status);
    EXPECT_EQ(status.failure().path(), "p");
}
