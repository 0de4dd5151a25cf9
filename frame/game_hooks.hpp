#pragma once
// What the game hands the engine's session: its first scene, the --lang setting,
// the debug overlay and the translators' tools. The executable and the tests that
// start the whole game use the same hooks.
#include "engine/platform/session.hpp"

GameHooks PimzelGameHooks();
