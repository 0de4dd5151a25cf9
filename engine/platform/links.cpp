#include "engine/platform/links.hpp"

#include <sstream>

#include "engine/core/log.hpp"
#include "engine/core/statics.hpp"
#include "engine/platform/web/open_link.hpp"

// The build sets these (CMakeLists.txt); the fallbacks keep a stray compile of
// this file on the project's own placeholder pages.
#ifndef PIMZEL_CONTACT_MAIL
#define PIMZEL_CONTACT_MAIL "pimzel@example.org"
#endif
#ifndef PIMZEL_ANDROID_STORE_URL
#define PIMZEL_ANDROID_STORE_URL "https://example.org/pimzel/android"
#endif
#ifndef PIMZEL_IOS_STORE_URL
#define PIMZEL_IOS_STORE_URL "https://example.org/pimzel/ios"
#endif
#ifndef PIMZEL_PROJECT_URL
#define PIMZEL_PROJECT_URL "https://example.org/pimzel"
#endif
#ifndef PIMZEL_EXTRA_URLS
#define PIMZEL_EXTRA_URLS ""
#endif

namespace {
bool opensForReal = false;
std::vector<std::string>& OpenedList() {
    static std::vector<std::string> list;
    return list;
}

// Only web and mail links: a configured "file:" or custom scheme would hand the
// system something to run.
bool SafeScheme(const std::string& a) {
    return a.rfind("https://", 0) == 0 || a.rfind("http://", 0) == 0 || a.rfind("mailto:", 0) == 0;
}
}  // namespace

STATIC_RESET(Links) { OpenedList().clear(); }

namespace Links {
std::string ContactMail() { return std::string("mailto:") + PIMZEL_CONTACT_MAIL; }
std::string AndroidStorePage() { return PIMZEL_ANDROID_STORE_URL; }
std::string IosStorePage() { return PIMZEL_IOS_STORE_URL; }

const std::vector<std::string>& Allowed() {
    static const std::vector<std::string> list = [] {
        std::vector<std::string> l{ContactMail(), AndroidStorePage(), IosStorePage(), PIMZEL_PROJECT_URL};
        std::istringstream extra(PIMZEL_EXTRA_URLS);  // separated by blanks or ';'
        std::string one;
        while (std::getline(extra, one, ';')) {
            std::istringstream words(one);
            std::string w;
            while (words >> w) l.push_back(w);
        }
        std::erase_if(l, [](const std::string& a) { return a.empty() || !SafeScheme(a); });
        return l;
    }();
    return list;
}

bool IsAllowed(const std::string& address) {
    if (address.empty()) return false;
    for (const std::string& a : Allowed())
        if (a == address) return true;
    return false;
}

bool Open(const std::string& address) {
    if (!IsAllowed(address)) {
        Log::Warn("LINK", "refused to open a link that the build does not configure: '" + address + "'");
        return false;
    }
    OpenedList().push_back(address);
    if (!opensForReal) {
        Log::Info("LINK", "would open " + address);
        return true;
    }
    Log::Info("LINK", "open " + address);
    if (!OpenLink(address)) {
        Log::Warn("LINK", "the system could not open " + address);
        return false;
    }
    return true;
}

void SetOpensForReal(bool real) { opensForReal = real; }
const std::vector<std::string>& Opened() { return OpenedList(); }
}  // namespace Links
