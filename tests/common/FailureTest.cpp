#include "common/Failure.h"
#include "common/Result.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

const TextEntry kTexts[] = {
    {"Dialogs", "TwoValues", "Soubor \"%1\" nelze zapsat do \"%2\".", "", TextProperty::Held},
    {"Dialogs", "NoMarker", "Soubor nelze zapsat.", "", TextProperty::Held},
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
        const Failure failure(kTexts, c.key, c.args, 28);
        EXPECT_EQ(failure.message(), c.expected) << c.key;
        EXPECT_EQ(failure.path(), c.args.value(0));
        EXPECT_EQ(failure.systemError(), 28);
        EXPECT_TRUE(failure.is(c.key));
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
