/*
 * Finds the player's language, first from SDL's locale list, then from the environment, and
 * answers "en" when neither names one.
 */
#include "engine/platform/device.hpp"

#include <cctype>
#include <cstdlib>

#include <SDL.h>

std::string Device::DetectSystemLanguage() {
    // SDL knows the user's preferred locales on every platform it runs on.
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // Copied first, because SDL_free releases the string too.
        std::string lang = locales[0].language ? locales[0].language : "";
        SDL_free(locales);
        if (!lang.empty()) return lang;
    }
    for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v || std::string(v) == "C" || std::string(v) == "POSIX") continue;
        std::string s;
        // Stops at the first non-letter, so "de_DE.UTF-8" gives "de".
        for (const char* p = v; *p && std::isalpha(static_cast<unsigned char>(*p)); ++p)
            s += char(std::tolower(static_cast<unsigned char>(*p)));
        if (!s.empty()) return s;
    }
    return "en";
}
