#pragma once
// Links that leave the game: the maker's mail, the store pages and the web pages
// of "url" buttons. Only the addresses configured in the build can be opened
// (CMake cache variables PIMZEL_CONTACT_MAIL, PIMZEL_ANDROID_STORE_URL,
// PIMZEL_IOS_STORE_URL, PIMZEL_PROJECT_URL and the list PIMZEL_EXTRA_URLS), so a
// scene or save that names some other address opens nothing. On the desktop
// SDL_OpenURL gets the address as one argument (no shell); in the browser it
// opens in a new tab. Headless runs and tests only log and record what they
// would have opened.
//
// The printed encyclopedia editions (PIMZEL_PURRAPEDIA_PDF_DE / _EN, plain file
// names among the built assets) open as "<document>#page=<N>": natively as a
// file:// address of the document in the assets folder, in the browser as the
// document's address relative to the page. Only those two documents and whole
// page numbers open. On a Linux desktop a PDF viewer that takes a page is started
// with it (DocumentViewer), since the desktop's opener drops the "#page=".
#include <string>
#include <vector>

namespace Links {
std::string ContactMail();       // "mailto:..."
std::string AndroidStorePage();
std::string IosStorePage();
std::string ProjectPage();  // the project's own web page (the bonus page links to it)
// Every address a link may open, the mail link included.
const std::vector<std::string>& Allowed();
bool IsAllowed(const std::string& address);

// The encyclopedia's printed edition for a language ("de" German, anything else English).
std::string PurrapediaPdf(const std::string& language);
// What "<document>#page=<N>" of a configured edition resolves to on this
// platform; empty when it names no configured edition or no whole page.
std::string ResolveDocument(const std::string& address);

// Opens a configured address; anything else is logged and refused (false).
bool Open(const std::string& address);

// A window or browser page opens links for real; everything else only records them.
void SetOpensForReal(bool real);
// What was handed on (or would have been) since the last reset, in order.
const std::vector<std::string>& Opened();
}  // namespace Links
