// Messages show their arguments (file, entry and owner names, values) as
// they are: a "%1" or "%2" inside an argument is never filled again.
#include "support/core/CoreEnvironment.h"

#include "common/ErrorTexts.h"
#include "common/FileMessages.h"
#include "common/MessageText.h"
#include "core/backup/BackupArchive.h"

#include <QRegularExpression>

namespace {

class MessageArgumentsTest : public CoreTest {};

// Each case fills the text from the arguments and expects every placeholder to be taken from the
// text only, so "%2 before %1" with "one%2" and "two%1" gives "two%1 before one%2"; a placeholder
// with no argument, "%%", "%0" and a trailing "%" stay as they are.
TEST_F(MessageArgumentsTest, FillTakesEachPlaceholderOnceFromTheText) {
    const struct {
        const char* text;
        QStringList args;
        const char* filled;
    } cases[] = {
        {"A %1 B %2", {"../a%1b%2c", "/x/archiv.tsa"}, "A ../a%1b%2c B /x/archiv.tsa"},
        {"A %1 B %2", {"%2", "%1"}, "A %2 B %1"},
        {"%2 before %1", {"one%2", "two%1"}, "two%1 before one%2"},
        {"free %3 of %2 in %1", {"/d%3", "%1", "7"}, "free 7 of %1 in /d%3"},
        {"twice %1 and %1", {"%1%1"}, "twice %1%1 and %1%1"},
        {"no argument for %2", {"x%2"}, "no argument for %2"},
        {"percent %% and %0 and 100%", {"a"}, "percent %% and %0 and 100%"},
        {"end %", {"a"}, "end %"},
        {"%1", {""}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(MessageText::fill(QString::fromUtf8(c.text), c.args), QString::fromUtf8(c.filled));
    }
}

// Every text of the backup window that takes arguments, filled with
// arguments that hold placeholders: each argument shows once, whole, and
// no placeholder of the text is left.
TEST_F(MessageArgumentsTest, BackupMessagesShowHostileNamesAsTheyAre) {
    // Each argument holds placeholders that name the others, so a fill that fills its own result
    // again would show a different argument inside it.
    const QStringList args = {QStringLiteral("/tmp/a%2b%3.tsa"), QStringLiteral("../a%1b%2c"),
                              QStringLiteral("%1%3")};
    // Only "%1" to "%9" count as placeholders here, so "%0" or "%%" in a text neither selects it
    // nor fails it.
    const QRegularExpression placeholder(QStringLiteral("%[1-9]"));
    int checked = 0;
    for (const TextEntry& entry : BackupArchive::texts()) {
        const QString text = QString::fromUtf8(entry.czech);
        QStringList used;
        // Arguments keep their positions: a text without "%2" gets "unused" at index 1, which
        // holds no placeholder and is never counted.
        for (int i = 0; i < args.size(); ++i) {
            if (text.contains(QLatin1Char('%') + QString::number(i + 1)))
                used.append(args.at(i));
            else
                used.append(QStringLiteral("unused"));
        }
        if (!text.contains(placeholder))
            continue;
        ++checked;
        SCOPED_TRACE(entry.key);
        const Failure failure(BackupArchive::texts(), FailureKind(entry.key), used);
        for (const QString& shown : {failure.message()}) {
            QString rest = shown;
            for (int i = 0; i < args.size(); ++i) {
                if (!text.contains(QLatin1Char('%') + QString::number(i + 1)))
                    continue;
                // An argument must show as often as its placeholder does: a text with "%1" twice
                // must hold two whole copies of "/tmp/a%2b%3.tsa".
                EXPECT_EQ(shown.count(args.at(i)), text.count(QLatin1Char('%') + QString::number(i + 1)))
                    << shown.toStdString();
                rest.remove(args.at(i));
            }
            // The placeholders inside the arguments are cut away first, so any "%n" still found
            // was a placeholder of the text left unfilled.
            EXPECT_FALSE(rest.contains(placeholder)) << shown.toStdString();
        }
    }
    // The test fails if no backup text takes arguments, rather than passing with nothing checked.
    EXPECT_GT(checked, 0);
}

// The messages of one argument keep it whole as well.
TEST_F(MessageArgumentsTest, FileMessagesShowHostileNamesAsTheyAre) {
    const QString name = QStringLiteral("/data/a%1b%2c_Poznamky.ext");
    const QString messages[] = {
        FileMessages::notWritten(name).message(),       FileMessages::notReadNotWritten(name).message(),
        FileMessages::notReadViewOnly(name).message(),  FileMessages::notDeleted(name).message(),
        ErrorTexts::text("ErrorFileNotRead").arg(name),
    };
    // Each message must show the name exactly once, whole.
    for (const QString& message : messages)
        EXPECT_EQ(message.count(name), 1) << message.toStdString();
}

} // namespace
