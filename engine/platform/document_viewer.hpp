#pragma once
// Opens a shipped PDF at a page on a Linux desktop. The desktop's own opener
// (xdg-open, behind SDL_OpenURL) hands a file:// address to the PDF viewer without
// its "#page=N", so the viewer would always show the first page: instead the
// desktop's default PDF viewer is asked for (`xdg-mime query default
// application/pdf`) and, when it is one whose command line takes a page, started
// with that page. Without such a default the first page-taking viewer on PATH is
// used. Programs are started without a shell, with the file and the page number as
// plain arguments; only viewers known below are ever started.
#include <string>
#include <vector>

namespace DocumentViewer {
// The command line that shows `file` (an absolute path) at `page` in the viewer
// named by a desktop entry ("org.gnome.Evince.desktop") or a program name
// ("okular"); empty for a viewer whose page argument is not known.
std::vector<std::string> CommandFor(const std::string& viewer, const std::string& file, const std::string& page);
// The programs tried, in order, when the desktop names no default that takes a page.
const std::vector<std::string>& KnownViewers();

// Starts the viewer; false when no viewer that takes a page could be started (the
// caller then opens the document the ordinary way, at its first page). Always
// false off Linux desktops.
bool OpenAtPage(const std::string& file, const std::string& page);
}  // namespace DocumentViewer
