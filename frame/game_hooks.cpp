#include "frame/game_hooks.hpp"

#include <cstdio>

#include "engine/core/objects/game_object.hpp"
#include "engine/core/objects/world.hpp"
#include "frame/debugger.hpp"
#include "persistence/translation/translation.hpp"
#include "engine/core/partners.hpp"
#include "frame/partners/story_partner.hpp"

namespace {
// --phase names a phase the loaded scene's story knows; otherwise the run stops
// here, before the game, so a typo never looks like a story that does nothing.
std::optional<int> CheckStartPhase(const Options& o) {
    if (o.phase.empty()) return std::nullopt;
    StoryPartner* story = Partners::Get<StoryPartner>();
    if (!story) {
        std::fprintf(stderr, "pimzel: --phase %s: the scene has no story\n", o.phase.c_str());
        return 2;
    }
    if (story->KnowsPhase(o.phase)) return std::nullopt;
    std::string known;
    for (const std::string& p : story->PhaseNames()) known += (known.empty() ? "" : ", ") + p;
    std::fprintf(stderr, "pimzel: --phase: unknown story phase '%s'; the story knows: %s\n", o.phase.c_str(), known.c_str());
    return 2;
}
}  // namespace

GameHooks PimzelGameHooks() {
    GameHooks h;
    // The title comes first; its start button opens the main scene.
    h.firstScene = "scenes/title";
    // A story phase to start in and the translators' tools are about the main scene.
    h.firstSceneFor = [](const Options& o) -> std::string {
        bool mainSceneOnly = !o.phase.empty() || !o.exportTexts.empty() || o.checkTranslations;
        return mainSceneOnly ? "scenes/main" : "";
    };
    h.configure = [](const Options& o) {
        Translation::languageOverride = o.lang;
        StoryPartner::startPhase = o.phase;
    };
    h.createDebugOverlay = [] { return Debugger::CreateOverlay()->transform()->root()->gameObject(); };
    h.runTools = [](const Options& o) -> std::optional<int> {
        if (std::optional<int> bad = CheckStartPhase(o)) return bad;
        if (o.exportTexts.empty() && !o.checkTranslations) return std::nullopt;
        return Translation::RunDeveloperTools(o.exportTexts, o.checkTranslations) > 0 ? 1 : 0;
    };
    return h;
}
