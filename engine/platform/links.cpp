#include "engine/platform/links.hpp"

#include <cctype>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/log.hpp"
#include "engine/core/scene/resources.hpp"
#include "engine/core/statics.hpp"
#include "engine/platform/document_viewer.hpp"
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
#ifndef PIMZEL_PURRAPEDIA_PDF_DE
#define PIMZEL_PURRAPEDIA_PDF_DE "purrapedia_de.pdf"
#endif
#ifndef PIMZEL_PURRAPEDIA_PDF_EN
#define PIMZEL_PURRAPEDIA_PDF_EN "purrapedia_en.pdf"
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

// A shipped document is a plain PDF file name: no folder, no scheme, nothing to climb out with.
bool PlainDocumentName(const std::string& n) {
    if (n.size() < 5 || n.compare(n.size() - 4, 4, ".pdf") != 0 || n[0] == '.') return false;
    for (char c : n)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
    return n.find("..") == std::string::npos;
}

// A page anchor's number: digits only, from 1 to 9999.
bool WholePage(const std::string& p) {
    if (p.empty() || p.size() > 4 || p[0] == '0') return false;
    for (char c : p)
        if (c < '0' || c > '9') return false;
    return true;
}

// The edition's file among the assets, as an absolute path; empty when it is missing.
std::string DocumentPath(const std::string& document) {
    std::string file = Resources::FindFile(document, {""});
    if (file.empty()) {
        Log::Warn("LINK", "the printed edition " + document + " is not among the assets");
        return {};
    }
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(file, ec);
    if (ec) return {};
    return absolute.lexically_normal().generic_string();
}

std::string DocumentUrl(const std::string& document, const std::string& page) {
#ifdef __EMSCRIPTEN__
    // The web build puts the editions next to the page.
    return document + "#page=" + page;
#else
    std::string path = DocumentPath(document);
    return path.empty() ? std::string() : "file://" + path + "#page=" + page;
#endif
}
}  // namespace

STATIC_RESET(Links) { OpenedList().clear(); }

namespace {
// For --print-state: what the links of this run opened (or would have, headless).
const bool reportAdded = [] {
    Statics::AddReport("Links.opened", [](nlohmann::json& j) { j = OpenedList(); });
    return true;
}();
}  // namespace

namespace Links {
std::string ContactMail() { return std::string("mailto:") + PIMZEL_CONTACT_MAIL; }
std::string AndroidStorePage() { return PIMZEL_ANDROID_STORE_URL; }
std::string IosStorePage() { return PIMZEL_IOS_STORE_URL; }
std::string ProjectPage() { return PIMZEL_PROJECT_URL; }

const std::vector<std::string>& Allowed() {
    static const std::vector<std::string> list = [] {
        std::vector<std::string> l{ContactMail(), AndroidStorePage(), IosStorePage(), ProjectPage()};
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

std::string PurrapediaPdf(const std::string& language) {
    return language == "de" ? PIMZEL_PURRAPEDIA_PDF_DE : PIMZEL_PURRAPEDIA_PDF_EN;
}

// "<edition>#page=<N>" of a configured edition, split; false for anything else.
static bool SplitDocument(const std::string& address, std::string& document, std::string& page) {
    const std::string anchor = "#page=";
    size_t at = address.find(anchor);
    if (at == std::string::npos) return false;
    document = address.substr(0, at);
    page = address.substr(at + anchor.size());
    if (!WholePage(page) || !PlainDocumentName(document)) return false;
    return document == PurrapediaPdf("de") || document == PurrapediaPdf("en");
}

std::string ResolveDocument(const std::string& address) {
    std::string document, page;
    if (!SplitDocument(address, document, page)) return {};
    return DocumentUrl(document, page);
}

bool IsAllowed(const std::string& address) {
    if (address.empty()) return false;
    std::string document, page;
    if (SplitDocument(address, document, page)) return true;
    for (const std::string& a : Allowed())
        if (a == address) return true;
    return false;
}

bool Open(const std::string& address) {
    if (!IsAllowed(address)) {
        Log::Warn("LINK", "refused to open a link that the build does not configure: '" + address + "'");
        return false;
    }
    std::string url = address;
    std::string document, page;
    const bool isDocument = SplitDocument(address, document, page);
    if (isDocument) {
        url = DocumentUrl(document, page);
        if (url.empty()) return false;
    }
    OpenedList().push_back(url);
    if (!opensForReal) {
        Log::Info("LINK", "would open " + url);
        return true;
    }
    Log::Info("LINK", "open " + url);
#ifndef __EMSCRIPTEN__
    // The desktop's opener would drop the page: a viewer that takes it gets it instead.
    if (isDocument && DocumentViewer::OpenAtPage(DocumentPath(document), page)) return true;
#endif
    if (!OpenLink(url)) {
        Log::Warn("LINK", "the system could not open " + url);
        return false;
    }
    return true;
}

void SetOpensForReal(bool real) { opensForReal = real; }
const std::vector<std::string>& Opened() { return OpenedList(); }
}  // namespace Links
