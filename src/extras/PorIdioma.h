#pragma once
#include <string_view>

// A text in the languages the notices are written in, chosen by the device language's English
// name; every other language reads the English one.
struct PorIdioma {
    const char* spanish;
    const char* portuguese;
    const char* french;
    const char* english;

    const char* Para(std::string_view idioma) const {
        if (idioma == "Spanish") return spanish;
        if (idioma == "Portuguese") return portuguese;
        if (idioma == "French") return french;
        return english;
    }
};
