// The printed encyclopedia on a Linux desktop: the viewer that opens it gets the
// article's page on its own command line, since xdg-open drops the "#page=".
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/platform/document_viewer.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;

TEST(DocumentViewer, EachKnownViewerIsToldThePageItsOwnWay) {
    const std::string pdf = "/opt/pimzel/assets/purrapedia_de.pdf";
    struct Case {
        const char* viewer;
        std::vector<std::string> command;
    } cases[] = {
        {"org.gnome.Evince.desktop", {"evince", "--page-index=12", pdf}},
        {"okularApplication_pdf.desktop", {"okular", "--page", "12", pdf}},
        {"org.pwmt.zathura-pdf-mupdf.desktop", {"zathura", "--page=12", pdf}},
        {"atril.desktop", {"atril", "--page-index=12", pdf}},
        {"qpdfview", {"qpdfview", pdf + "#12"}},
        {"mupdf.desktop", {"mupdf", pdf, "12"}},
        {"firefox-esr.desktop", {"firefox", "file://" + pdf + "#page=12"}},
        {"libreoffice-draw.desktop", {}},  // its page argument is not known: not started
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(DocumentViewer::CommandFor(c.viewer, pdf, "12"), c.command) << c.viewer;
    // Only a whole page number goes on a command line.
    EXPECT_TRUE(DocumentViewer::CommandFor("evince", pdf, "1 --help").empty());
    EXPECT_TRUE(DocumentViewer::CommandFor("evince", pdf, "").empty());
}

#if defined(__linux__)
namespace {
// A stand-in program on PATH that writes its arguments, one a line, into `log`.
void FakeProgram(const fs::path& dir, const std::string& name, const std::string& body) {
    fs::path p = dir / name;
    std::ofstream(p) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(p, fs::perms::owner_all);
}

std::string WaitForFile(const fs::path& p) {
    for (int i = 0; i < 200 && !fs::exists(p); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
}  // namespace

TEST(DocumentViewer, TheDesktopsDefaultViewerOrElseOneThatTakesAPageOpensTheEditionThere) {
    TempFolder temp("document-viewer");
    const fs::path bin = temp.path() / "bin";
    fs::create_directories(bin);
    const std::string pdf = (temp.path() / "purrapedia_en.pdf").string();
    const char* oldPath = std::getenv("PATH");
    const std::string keep = oldPath ? oldPath : "";
    ::setenv("PATH", bin.c_str(), 1);

    struct Case {
        const char* defaultViewer;               // what xdg-mime answers
        std::vector<std::string> installed;      // the viewers on PATH
        const char* expected;                    // the arguments the started viewer got
    } cases[] = {
        {"okularApplication_pdf.desktop", {"zathura", "okular"}, "okular:--page 7 "},
        // Takes no page: the first page-taking viewer on PATH opens it instead.
        {"libreoffice-draw.desktop", {"zathura"}, "zathura:--page=7 "},
    };
    for (const Case& c : cases) {
        const fs::path log = temp.path() / (std::string(c.defaultViewer) + ".log");
        for (const auto& f : fs::directory_iterator(bin)) fs::remove(f.path());
        FakeProgram(bin, "xdg-mime", std::string("echo ") + c.defaultViewer);
        for (const std::string& viewer : c.installed)
            FakeProgram(bin, viewer, "printf '%s:' " + viewer + " >'" + log.string() + ".part'; for a; do printf '%s ' \"$a\" >>'" +
                                         log.string() + ".part'; done; /bin/mv '" + log.string() + ".part' '" + log.string() + "'");
        EXPECT_TRUE(DocumentViewer::OpenAtPage(pdf, "7")) << c.defaultViewer;
        EXPECT_EQ(WaitForFile(log), std::string(c.expected) + pdf + " ") << c.defaultViewer;
    }
    // Without any viewer that takes a page the caller opens the edition the ordinary way.
    fs::remove(bin / "zathura");
    EXPECT_FALSE(DocumentViewer::OpenAtPage(pdf, "7"));
    ::setenv("PATH", keep.c_str(), 1);
}
#endif
