/*
 * Checks how the device's language is worked out from the locale settings, first from values
 * passed in directly and then from the process environment. Both ways end in an English language
 * name, so the table covers the rules and the second test only has to show that the variables are
 * read.
 */
#include "platform/system/DeviceLanguage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using eng::DeviceLanguage;

// Only the language part counts: territory, encoding and modifier are dropped, and "DE-at" shows
// that letter case and a hyphen do not matter. A language outside the known ones, as in "xx_YY",
// gives "Unknown".
TEST(DeviceLanguage, TheLocaleSettingsNameTheLanguageAsMessageCataloguesChooseIt) {
    const struct {
        DeviceLanguage::Locale locale;  // LC_ALL, LC_MESSAGES, LANG, LANGUAGE
        const char* name;
    } cases[] = {
        {{"", "", "fr_FR.UTF-8", ""}, "French"},
        {{"", "", "de_DE.UTF-8", ""}, "German"},
        {{"", "", "pt_BR", ""}, "Portuguese"},
        {{"", "", "es_ES@euro", ""}, "Spanish"},
        {{"es_MX.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8", ""}, "Spanish"},  // LC_ALL first
        {{"", "pt_PT.UTF-8", "de_DE.UTF-8", ""}, "Portuguese"},          // then LC_MESSAGES
        {{"", "", "en_US.UTF-8", "fr:en"}, "French"},                    // LANGUAGE's first entry
        {{"", "", "en_US.UTF-8", ":es_ES:en"}, "Spanish"},
        {{"", "", "C.UTF-8", "fr"}, "English"},  // the untranslated locale ignores LANGUAGE
        {{"POSIX", "", "fr_FR", ""}, "English"},
        {{"", "", "", ""}, "English"},
        {{"", "", "xx_YY", ""}, "Unknown"},
        {{"", "", "DE-at", ""}, "German"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale.lcAll + "|" + c.locale.lcMessages + "|" + c.locale.lang + "|" +
                     c.locale.language);
        EXPECT_EQ(DeviceLanguage::EnglishNameOf(c.locale), c.name);
    }
}

TEST(DeviceLanguage, IsReadFromTheEnvironment) {
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};
    std::string saved[4];
    bool had[4];
    for (int i = 0; i < 4; ++i) {
        const char* v = std::getenv(names[i]);
        // Remembers unset apart from empty, so the restore can put back exactly what was there.
        had[i] = v != nullptr;
        saved[i] = v ? v : "";
        unsetenv(names[i]);
    }
    setenv("LANG", "fr_CA.UTF-8", 1);
    const std::string french = DeviceLanguage::FromEnvironment()->englishName();
    // LANG stays set to French, so German proves that LC_MESSAGES goes before it.
    setenv("LC_MESSAGES", "de_DE.UTF-8", 1);
    const std::string german = DeviceLanguage::FromEnvironment()->englishName();
    for (int i = 0; i < 4; ++i)
        if (had[i])
            setenv(names[i], saved[i].c_str(), 1);
        else
            unsetenv(names[i]);
    EXPECT_EQ(french, "French");
    EXPECT_EQ(german, "German");
}

}  // namespace
