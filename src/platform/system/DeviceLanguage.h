#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/scene/SceneSystem.h"

namespace eng {

class Engine;

// The language the device shows its own messages in, as its English name ("Spanish", "French");
// "Unknown" for a language it has no name for. On this system it is read from the locale
// settings, the way message catalogues choose theirs.
class DeviceLanguage : public EngineService {
public:
    // The locale variables, as the environment holds them (empty: unset).
    struct Locale {
        std::string lcAll, lcMessages, lang, language;
    };

    static std::unique_ptr<DeviceLanguage> FromEnvironment();
    static std::unique_ptr<DeviceLanguage> Fixed(std::string englishName);

    // LC_ALL, else LC_MESSAGES, else LANG names the locale; unless that is the untranslated "C"
    // (or "POSIX") locale, whose messages are English, the first entry of LANGUAGE comes before
    // it.
    static std::string EnglishNameOf(const Locale& locale);
    // The English name of a language code ("pt", "pt_BR.UTF-8", "de-AT"), or "Unknown".
    static std::string EnglishNameOfCode(std::string_view code);
    // The engine's device language, or "Unknown" when it has none.
    static std::string Of(const Engine& engine);

    const std::string& englishName() const { return name_; }

private:
    explicit DeviceLanguage(std::string name) : name_(std::move(name)) {}
    std::string name_;
};

}  // namespace eng
