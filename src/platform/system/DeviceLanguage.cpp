/*
 * Turns locale settings, or the browser's language in a page, into the English name of a language.
 * The settings are gathered first, then the one that counts is picked, cut down to a bare code and
 * looked up in a table. The name is worked out once, when the service is made, and stays the same
 * for that object's life.
 */
#include "platform/system/DeviceLanguage.h"

#include <cctype>
#include <cstdlib>

#include "platform/scene/Engine.h"
#include "platform/system/Page.h"

namespace eng {

namespace {

struct Name {
    const char* code;
    const char* english;
};

// ISO 639 codes as locales spell them, including the old ones some systems still use.
constexpr Name kNames[] = {
    {"af", "Afrikaans"},  {"ar", "Arabic"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},
    {"ca", "Catalan"},    {"cs", "Czech"},      {"da", "Danish"},     {"de", "German"},
    {"el", "Greek"},      {"en", "English"},    {"es", "Spanish"},    {"et", "Estonian"},
    {"eu", "Basque"},     {"fi", "Finnish"},    {"fo", "Faroese"},    {"fr", "French"},
    {"ga", "Irish"},      {"gl", "Galician"},   {"he", "Hebrew"},     {"hi", "Hindi"},
    {"hr", "Croatian"},   {"hu", "Hungarian"},  {"id", "Indonesian"}, {"in", "Indonesian"},
    {"is", "Icelandic"},  {"it", "Italian"},    {"iw", "Hebrew"},     {"ja", "Japanese"},
    {"ko", "Korean"},     {"lt", "Lithuanian"}, {"lv", "Latvian"},    {"nb", "Norwegian"},
    {"nl", "Dutch"},      {"nn", "Norwegian"},  {"no", "Norwegian"},  {"pl", "Polish"},
    {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},    {"sk", "Slovak"},
    {"sl", "Slovenian"},  {"sr", "Serbian"},    {"sv", "Swedish"},    {"th", "Thai"},
    {"tr", "Turkish"},    {"uk", "Ukrainian"},  {"vi", "Vietnamese"}, {"zh", "Chinese"},
};

// The prefix test catches the plain locale with an encoding, such as "C.UTF-8".
bool Untranslated(std::string_view locale) {
    return locale == "C" || locale == "POSIX" || locale.substr(0, 2) == "C.";
}

// An unset variable and an empty one both come back as an empty string.
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

}  // namespace

std::string DeviceLanguage::EnglishNameOfCode(std::string_view code) {
    std::string lang;
    for (char c : code) {
        // Region, encoding and modifier are cut off, so "pt_BR.UTF-8" becomes "pt".
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        lang += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // The whole code must match: "fil" is not taken for "fi" and ends as "Unknown".
    for (const Name& n : kNames)
        if (lang == n.code) return n.english;
    return "Unknown";
}

std::string DeviceLanguage::EnglishNameOf(const Locale& l) {
    const std::string& locale = !l.lcAll.empty() ? l.lcAll : !l.lcMessages.empty() ? l.lcMessages : l.lang;
    // Decided before LANGUAGE is looked at, so LANG=C with LANGUAGE=es still gives English.
    if (locale.empty() || Untranslated(locale)) return "English";
    std::string_view list = l.language;
    while (!list.empty()) {
        const std::size_t colon = list.find(':');
        std::string_view first = list.substr(0, colon);
        // Empty and untranslated entries are passed over: "C::fr:de" gives French. The first entry
        // left decides, even when the table lacks it and the answer is "Unknown".
        if (!first.empty() && !Untranslated(first)) return EnglishNameOfCode(first);
        list = colon == std::string_view::npos ? std::string_view{} : list.substr(colon + 1);
    }
    return EnglishNameOfCode(locale);
}

std::unique_ptr<DeviceLanguage> DeviceLanguage::FromEnvironment() {
    // A page has no locale variables: its browser's language stands for the device's.
    if (page::InBrowser()) return Fixed(EnglishNameOfCode(page::Language()));
    return Fixed(EnglishNameOf({Env("LC_ALL"), Env("LC_MESSAGES"), Env("LANG"), Env("LANGUAGE")}));
}

std::unique_ptr<DeviceLanguage> DeviceLanguage::Fixed(std::string englishName) {
    // The constructor is private, which std::make_unique could not reach.
    return std::unique_ptr<DeviceLanguage>(new DeviceLanguage(std::move(englishName)));
}

std::string DeviceLanguage::Of(const Engine& engine) {
    const DeviceLanguage* l = engine.Service<DeviceLanguage>();
    return l ? l->englishName() : "Unknown";
}

}  // namespace eng
