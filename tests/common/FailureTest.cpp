#include "common/Failure.h"
#include "common/Result.h"
#include "support/core/CoreEnvironment.h"

#include <QString>
#include <cerrno>
#include <gtest/gtest.h>

namespace {

const TextEntry kTexts[] = {
    {"Dialogs", "TwoValues", "Soubor \"%1\" nelze zapsat do \"%2\".", "", TextProperty::Held},
    {"Dialogs", "NoMarker", "Soubor nelze zapsat.", "", TextProperty::Held},
    {"Dialogs", "CauseInside", "Soubor \"%1\" nelze zapsat: %2. Zůstal, jak byl.", "", TextProperty::Held},
};

struct MessageCase {
    const char* key;
    QStringList args;
    QString expected;
};

} // namespace

TEST(Failure, TheMessageIsFilledOncePathFirstAndNeverLosesTheName) {
    const MessageCase cases[] = {
        // A marker inside a value is shown as it stands.
        {"TwoValues", {"a%2.txt", "b"}, "Soubor \"a%2.txt\" nelze zapsat do \"b\"."},
        // A text that lost its marker still names the file.
        {"NoMarker", {"/data/x.txt"}, "Soubor nelze zapsat. /data/x.txt"},
        {"NoMarker", {}, "Soubor nelze zapsat."},
        // A name that is not UTF-8 shows its bytes as Latin-1.
        {"TwoValues",
         {QStringLiteral("caf") + QChar(0xDCE9), "b"},
         QStringLiteral("Soubor \"caf\u00e9\" nelze zapsat do \"b\".")},
        // A key no table holds is shown rather than nothing.
        {"Unknown", {}, "Unknown"},
    };
    for (const MessageCase& c : cases) {
        const Failure failure(kTexts, c.key, c.args);
        EXPECT_EQ(failure.message(), c.expected) << c.key;
        EXPECT_EQ(failure.path(), c.args.value(0));
        EXPECT_EQ(failure.systemError(), 0);
        EXPECT_TRUE(failure.is(c.key));
    }
    EXPECT_EQ(Failure(kTexts, "NoMarker", {}, EROFS).systemError(), EROFS);
}

// The causes' texts come from the language file: Czech, as a test sets it.
using FailureCauseTest = CoreTest;

// A system error adds what it means for the user: in the place after the
// message's own values where the text has one, else as a sentence after it
// (the file named first where a translation lost its marker). An error with
// no cause of its own is told in the system's words, never by a guess.
TEST_F(FailureCauseTest, ASystemErrorAddsItsCause) {
    struct CauseCase {
        const char* key;
        QStringList args;
        int error;
        QString expected;
    };
    const CauseCase cases[] = {
        {"CauseInside",
         {"a.txt"},
         ENOSPC,
         QStringLiteral("Soubor \"a.txt\" nelze zapsat: na disku není dost volného místa. Zůstal, jak byl.")},
        {"TwoValues",
         {"a", "b"},
         EROFS,
         QStringLiteral("Soubor \"a\" nelze zapsat do \"b\". Důvod: disk je jen pro čtení.")},
        {"NoMarker",
         {"/x"},
         EISDIR,
         QStringLiteral("Soubor nelze zapsat. /x Důvod: na místě souboru je složka.")},
        {"TwoValues",
         {"a", "b"},
         EXDEV,
         QStringLiteral("Soubor \"a\" nelze zapsat do \"b\". Důvod: ") + qt_error_string(EXDEV) + '.'},
        // A value that looks like the cause's marker stays as it is.
        {"CauseInside",
         {"%2.txt"},
         EACCES,
         QStringLiteral("Soubor \"%2.txt\" nelze zapsat: nemáte oprávnění k této složce nebo souboru. "
                        "Zůstal, jak byl.")},
    };
    for (const CauseCase& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(Failure(kTexts, c.key, c.args, c.error).message(), c.expected);
    }
}

TEST(Failure, AResultHoldsEitherItsValueOrWhatFailed) {
    Result<QString> made(QStringLiteral("value"));
    ASSERT_TRUE(made);
    EXPECT_EQ(*made, "value");
    const Result<QString> failed(Failure(kTexts, "NoMarker", {"p"}));
    ASSERT_FALSE(failed);
    EXPECT_TRUE(failed.failure().is("NoMarker"));

    const Status done;
    EXPECT_TRUE(done.ok());
    // A failure handed on keeps what it said.
    const auto handOn = [&]() -> Status { return failed.failure(); };
    const Status status = handOn();
    ASSERT_FALSE(status);
    EXPECT_EQ(status.failure().path(), "p");
}
