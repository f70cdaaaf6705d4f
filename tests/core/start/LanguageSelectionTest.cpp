/*
 * Tests LanguageSelection, which maps a four-digit hex identifier to one of four languages and a
 * locale back to its identifier. It reads the user's locale through an override and stores the
 * choice as one Checked section per language in the settings file. The fixture sets a Czech user
 * locale before each test and clears it afterwards, so no result depends on the machine's locale.
 * store and storedChecks both use Settings::path, and the tests write raw bytes there to set up or
 * inspect the file.
 */
#include "support/core/CoreEnvironment.h"
#include "support/core/StepFailure.h"

#include "common/FileMessages.h"
#include "common/Settings.h"
#include "core/start/LanguageSelection.h"

#include <QDir>

namespace {

// A Czech user locale unless a case sets another.
class LanguageSelectionTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        LanguageSelection::setUserLocaleOverride(QLocale(QLocale::Czech, QLocale::Czechia));
    }
    void TearDown() override {
        // The override is global state, so it must be reset to nullopt here or it would carry into
        // later tests.
        LanguageSelection::setUserLocaleOverride(std::nullopt);
        CoreTest::TearDown();
    }
};

QString settingsPath() {
    return Settings::path();
}

// Every identifier listed for a language must choose it; Dutch, English and French are each
// reached from several.
TEST_F(LanguageSelectionTest, IdentifiersChooseTheirLanguage) {
    const QList<QPair<Language, QStringList>> table{
        {Language::Czech, {"0405"}},
        {Language::Dutch, {"0813", "0413"}},
        {Language::English,
         {"0c09", "2809", "1009", "2409", "1809", "2009", "1409", "3409", "1c09", "2c09", "0809", "0409",
          "3009"}},
        {Language::French,
         {"080c", "2c0c", "0c0c", "240c", "300c", "040c", "140c", "340c", "180c", "280c", "100c", "1c0c"}},
    };
    for (const auto& [language, ids] : table) {
        for (const QString& id : ids)
            EXPECT_EQ(LanguageSelection::languageForId(id), language) << id.toStdString();
    }
    // Exact, case-sensitive text; anything else chooses nothing.
    for (const char* other : {"0407", "041b", "0C09", "0809 ", "809", "4009", "200c", "", "0000"})
        EXPECT_EQ(LanguageSelection::languageForId(QString::fromLatin1(other)), std::nullopt) << other;
}

// German, Slovak and the C locale have no identifier and give an empty string. English in India
// gives "4009", yet languageForId refuses "4009", so an identifier can be produced that chooses no
// language.
TEST_F(LanguageSelectionTest, LocalesGiveTheirWindowsIdentifier) {
    const QList<QPair<QLocale, QString>> table{
        {QLocale(QLocale::Czech, QLocale::Czechia), "0405"},
        {QLocale(QLocale::Dutch, QLocale::Netherlands), "0413"},
        {QLocale(QLocale::Dutch, QLocale::Belgium), "0813"},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "0809"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "0409"},
        {QLocale(QLocale::English, QLocale::Australia), "0c09"},
        {QLocale(QLocale::English, QLocale::India), "4009"},
        {QLocale(QLocale::French, QLocale::France), "040c"},
        {QLocale(QLocale::French, QLocale::Canada), "0c0c"},
        {QLocale(QLocale::French, QLocale::Switzerland), "100c"},
        {QLocale(QLocale::German, QLocale::Germany), ""},
        {QLocale(QLocale::Slovak, QLocale::Slovakia), ""},
        {QLocale::c(), ""},
    };
    for (const auto& [locale, id] : table)
        EXPECT_EQ(LanguageSelection::languageId(locale), id) << locale.name().toStdString();
}

// Changing the override between the two calls changes the answer, so userLanguageId does not cache
// the locale.
TEST_F(LanguageSelectionTest, UserLocaleIsReadAtEachCall) {
    LanguageSelection::setUserLocaleOverride(QLocale(QLocale::English, QLocale::UnitedKingdom));
    EXPECT_EQ(LanguageSelection::userLanguageId(), "0809");
    LanguageSelection::setUserLocaleOverride(QLocale(QLocale::Dutch, QLocale::Belgium));
    EXPECT_EQ(LanguageSelection::userLanguageId(), "0813");
}

// With no file yet, store writes one section for each of the four languages in table order, with
// CRLF line ends and Checked=1 only for the chosen language.
TEST_F(LanguageSelectionTest, StoreWritesAllFourInOrder) {
    QDir().mkpath(TestEnv::dataFolder());
    ASSERT_TRUE(LanguageSelection::store(Language::English));
    EXPECT_EQ(readFileBytes(settingsPath()), "[Czech]\r\nChecked=0\r\n[Dutch]\r\nChecked=0\r\n"
                                             "[English]\r\nChecked=1\r\n[French]\r\nChecked=0\r\n");
    EXPECT_EQ(LanguageSelection::storedChecks(), (std::array<bool, 4>{false, false, true, false}));
    // Rewriting keeps the other sections and the order of the file.
    writeFileBytes(settingsPath(), "[ShowHint]\r\nChecked=0\r\n[French]\r\nChecked=1\r\n");
    ASSERT_TRUE(LanguageSelection::store(Language::Dutch));
    // The existing French section is updated in place, and the three missing sections are appended
    // after it in table order.
    EXPECT_EQ(readFileBytes(settingsPath()), "[ShowHint]\r\nChecked=0\r\n[French]\r\nChecked=0\r\n"
                                             "[Czech]\r\nChecked=0\r\n[Dutch]\r\nChecked=1\r\n"
                                             "[English]\r\nChecked=0\r\n");
}

// With no file, Czech is the one checked.
TEST_F(LanguageSelectionTest, MissingFileReadsCzech) {
    EXPECT_EQ(LanguageSelection::storedChecks(), (std::array<bool, 4>{true, false, false, false}));
    writeFileBytes(settingsPath(), "[Czech]\r\nChecked=x\r\n[Dutch]\r\nChecked=7\r\n");
    // Dutch's Checked=7 reads as checked, and Czech stays checked with Checked=x.
    EXPECT_EQ(LanguageSelection::storedChecks(), (std::array<bool, 4>{true, true, false, false}));
}

// Every language of the table is reached from each of its identifiers and
// from each of its locales, and is the one checked after it is stored.
TEST_F(LanguageSelectionTest, EveryLanguageIsChosenStoredAndReadBack) {
    // The loop stores each language in turn over the same file, so each pass also checks that
    // storing one language unchecks the one stored before.
    QDir().mkpath(TestEnv::dataFolder());
    for (size_t i = 0; i < allLanguages.size(); ++i) {
        const Language language = allLanguages[i];
        SCOPED_TRACE(languageName(language).toStdString());
        for (const char* id : firstRunIdentifiers(language))
            EXPECT_EQ(LanguageSelection::languageForId(QLatin1String(id)), language) << id;
        for (const TerritoryIdentifier& entry : territoryIdentifiers(language)) {
            // The expected text is the entry's number printed as four lowercase hex digits with
            // leading zeros; for example, 0x813 becomes "0813".
            EXPECT_EQ(LanguageSelection::languageId(QLocale(localeLanguage(language), entry.territory)),
                      QStringLiteral("%1").arg(entry.id, 4, 16, QLatin1Char('0')));
        }
        ASSERT_TRUE(LanguageSelection::store(language));
        std::array<bool, allLanguages.size()> expected{};
        expected[i] = true;
        EXPECT_EQ(LanguageSelection::storedChecks(), expected);
    }
}

TEST_F(LanguageSelectionTest, StoreThatCannotWriteFails) {
    // A folder made at the settings path cannot be opened as a file, so store must fail, and its
    // failure must carry the notReadNotWritten message for that path.
    QDir().mkpath(settingsPath());
    EXPECT_EQ(stepFailure([] { return LanguageSelection::store(Language::Czech); }),
              FileMessages::notReadNotWritten(settingsPath()).message());
}

} // namespace
