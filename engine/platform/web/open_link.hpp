#pragma once
// Opens a web link outside the game: a new browser tab in the web build (the game's
// own tab keeps running), the system's browser natively.
#include <string>

// False when the link could not be handed on (natively, no browser available).
bool OpenLink(const std::string& url);
