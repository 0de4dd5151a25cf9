#include "frame/game_hooks.hpp"
#include "engine/core/objects/game_object.hpp"

#include "frame/debugger.hpp"
#include "persistence/translation/translation.hpp"

GameHooks PimzelGameHooks() {
    GameHooks h;
    h.firstScene = "scenes/main";  // until the title scene exists
    h.configure = [](const Options& o) { Translation::languageOverride = o.lang; };
    h.createDebugOverlay = [] { return Debugger::CreateOverlay()->transform()->root()->gameObject(); };
    h.runTools = [](const Options& o) -> std::optional<int> {
        if (o.exportTexts.empty() && !o.checkTranslations) return std::nullopt;
        return Translation::RunDeveloperTools(o.exportTexts, o.checkTranslations) > 0 ? 1 : 0;
    };
    return h;
}
