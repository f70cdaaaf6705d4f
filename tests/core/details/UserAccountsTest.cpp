/*
 * Tests the text helpers of UserAccounts. accountLine builds one account line; sortsBefore orders
 * lines as Czech does, ignoring case; sortedPosition and sortedLines use that order. listFileText
 * and listFromFile write and read the list, and passwordFromFile reads a password file. Each test
 * runs with a Czech default locale, so the sorting cases hold only after SetUp.
 */
#include "core/details/UserAccounts.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// The list sorts as the user's locale does: each test sets one and puts
// the former default back.
class UserAccountsTest : public ::testing::Test {
protected:
    // Sorting follows the default locale; without this, the ch and č cases would depend on the
    // machine's locale.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic)); }
    void TearDown() override { QLocale::setDefault(m_former); }

private:
    // Built with the default locale when the fixture is created, before SetUp changes it, so
    // TearDown puts back whatever was in place.
    QLocale m_former;
};

// Labels in the order user, password, the marker shown for an empty password, then administrator.
const UserAccounts::LineTexts kCzech{QStringLiteral("Uživatelské jméno:"), QStringLiteral("heslo:"),
                                     QStringLiteral("NENÍ"), QStringLiteral("administrátor:")};

TEST_F(UserAccountsTest, LineHoldsTheTypedTextsAsTheyStand) {
    struct Case {
        const char* name;
        const char* user;
        const char* password;
        const char* flag;
        const char* line;
    };
    // Each label is followed by a space and its value, and the parts are joined by ", ". An empty
    // password shows NENÍ, but a password of one blank is shown as it is.
    const Case cases[] = {
        {"noPassword", "Jan", "", "Ano", "Uživatelské jméno: Jan, heslo: NENÍ, administrátor: Ano"},
        {"password", "Eva", "tajné 1", "Ne", "Uživatelské jméno: Eva, heslo: tajné 1, administrátor: Ne"},
        // Blanks and the separator are not escaped or trimmed.
        {"separatorKept", " a, b ", "p, q", "Ne",
         "Uživatelské jméno:  a, b , heslo: p, q, administrátor: Ne"},
        // A password of blanks is a password, not "none".
        {"blankPassword", "x", " ", "Ano", "Uživatelské jméno: x, heslo:  , administrátor: Ano"},
        {"emptyName", "", "", "Ano", "Uživatelské jméno: , heslo: NENÍ, administrátor: Ano"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UserAccounts::accountLine(kCzech, QString::fromUtf8(c.user), QString::fromUtf8(c.password),
                                            QString::fromUtf8(c.flag)),
                  QString::fromUtf8(c.line));
    }
}

// Pairs of lines in their sorted order (the first strictly before the second).
TEST_F(UserAccountsTest, CzechLettersSortWhereTheCzechAlphabetHasThem) {
    // Each pair is also checked in reverse, so the order must be strict.
    const char* const pairs[][2] = {
        {"cyril", "čeněk"},  // č after every c
        {"čeněk", "david"},  // and before d
        {"hugo", "chrudoš"}, // ch after h
        {"chrudoš", "ivan"}, // and before i
        {"rudolf", "řehoř"}, {"sára", "šimon"},
        {"zora", "žofie"},   {"adam", "Bob"}, // letter case aside: not capitals first
        {"Adam", "bob"},     {"Uživatelské jméno: Al", "Uživatelské jméno: al2"}, // whole lines
    };
    for (const auto& pair : pairs) {
        const QString first = QString::fromUtf8(pair[0]);
        const QString second = QString::fromUtf8(pair[1]);
        SCOPED_TRACE(pair[0] + std::string(" < ") + pair[1]);
        EXPECT_TRUE(UserAccounts::sortsBefore(first, second));
        EXPECT_FALSE(UserAccounts::sortsBefore(second, first));
    }
}

TEST_F(UserAccountsTest, LinesDifferingInCaseOnlyAreEqual) {
    // Neither way sorts before the other, so the two lines count as equal; two empty lines do too.
    for (const auto& [a, b] : {std::pair{"jan", "JAN"}, {"Šárka", "šÁRKA"}, {"", ""}}) {
        SCOPED_TRACE(a);
        EXPECT_FALSE(UserAccounts::sortsBefore(QString::fromUtf8(a), QString::fromUtf8(b)));
        EXPECT_FALSE(UserAccounts::sortsBefore(QString::fromUtf8(b), QString::fromUtf8(a)));
    }
}

TEST_F(UserAccountsTest, NewLineGoesAfterEveryLineThatDoesNotSortAfterIt) {
    // Bob and bob are equal under this order, yet both are kept.
    const QStringList sorted{"adam", "Bob", "bob", "čeněk", "hugo"};
    struct Case {
        const char* line;
        qsizetype position;
    };
    // The new line goes after every line that does not sort after it. "bob" or "BOB" goes after
    // adam, Bob and bob, giving 3. "cyril" stops before čeněk, giving 3. "chrudoš" sorts after
    // hugo, giving 5.
    const Case cases[] = {
        {"aaron", 0}, {"adam", 1},  {"ADAM", 1}, {"bob", 3},     {"BOB", 3},
        {"cyril", 3}, {"čeněk", 4}, {"dan", 4},  {"chrudoš", 5}, {"zora", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(UserAccounts::sortedPosition(sorted, QString::fromUtf8(c.line)), c.position);
    }
    // With no lines, the position is 0.
    EXPECT_EQ(UserAccounts::sortedPosition({}, "any"), 0);
}

TEST_F(UserAccountsTest, SortingKeepsEqualLinesInTheirOrder) {
    // The sort is stable: Bob, BOB and bob, which are equal, keep their input order.
    EXPECT_EQ(UserAccounts::sortedLines({"zeta", "Bob", "chrudoš", "BOB", "hugo", "bob", "čeněk", "adam"}),
              (QStringList{"adam", "Bob", "BOB", "bob", "čeněk", "hugo", "chrudoš", "zeta"}));
    EXPECT_EQ(UserAccounts::sortedLines({}), QStringList{});
    // Empty lines sort before every other line.
    EXPECT_EQ(UserAccounts::sortedLines({"", "b", ""}), (QStringList{"", "", "b"}));
}

TEST_F(UserAccountsTest, ListFileEndsEveryLineWithCrLf) {
    EXPECT_EQ(UserAccounts::listFileText({"b", "a"}), "b\r\na\r\n");
    EXPECT_EQ(UserAccounts::listFileText({"one"}), "one\r\n");
    EXPECT_EQ(UserAccounts::listFileText({}), "");
    const QStringList lines{"Uživatelské jméno: Jiří, heslo: NENÍ", "", "x, y"};
    // Round trip: an empty line in the middle and a ", " inside a line both survive.
    EXPECT_EQ(UserAccounts::listFromFile(UserAccounts::listFileText(lines)), lines);
}

TEST_F(UserAccountsTest, ListFileReadsWhateverLineBreaksAHandEditLeft) {
    struct Case {
        const char* name;
        const char* text;
        QStringList lines;
    };
    // CRLF, LF and a lone CR each end a line. A final break adds no empty line, but text that is
    // only a break gives one empty line. Blanks are kept, and any other bytes pass through
    // unchanged.
    const Case cases[] = {
        {"crLf", "b\r\na\r\n", {"b", "a"}},
        {"lf", "b\na\n", {"b", "a"}},
        {"loneCr", "b\ra\r", {"b", "a"}},
        {"mixed", "b\r\na\nc\rd", {"b", "a", "c", "d"}},
        {"noFinalBreak", "b\r\na", {"b", "a"}},
        {"empty", "", {}},
        {"onlyABreak", "\r\n", {""}},
        {"emptyLineInside", "a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"blanksKept", "  a \r\n", {"  a "}},
        {"garbage", "\x01\xc3\xbf;=[x]", {QString::fromUtf8("\x01\xc3\xbf;=[x]")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UserAccounts::listFromFile(QString::fromUtf8(c.text)), c.lines);
    }
}

TEST_F(UserAccountsTest, PasswordIsTheFileWithoutTheLineBreakAHandEditLeft) {
    struct Case {
        const char* name;
        const char* text;
        const char* password;
    };
    // Blanks and Czech letters belong to the password; an empty file, or one that is only a break,
    // gives an empty password.
    const Case cases[] = {
        {"exact", "Heslo 1", "Heslo 1"},
        {"finalCrLf", "Heslo 1\r\n", "Heslo 1"},
        {"finalLf", "Heslo 1\n", "Heslo 1"},
        {"finalCr", "Heslo 1\r", "Heslo 1"},
        {"blanksBelong", " pw ", " pw "},
        {"czech", "šleť\r\n", "šleť"},
        {"empty", "", ""},
        {"onlyABreak", "\r\n", ""},
        // Only one final break goes: the rest is what the file holds.
        {"twoBreaks", "pw\r\n\r\n", "pw\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UserAccounts::passwordFromFile(QString::fromUtf8(c.text)), QString::fromUtf8(c.password));
    }
}

TEST_F(UserAccountsTest, FileNamesThatStoredRecordsUse) {
    // These suffixes are fixed because records already stored are found by these names.
    EXPECT_EQ(UserAccounts::listSuffix(), "_Profily.ext");
    EXPECT_EQ(UserAccounts::adminSuffix(), "_HlavniAdmin.ext");
}

} // namespace
