#include "cat/cat_script.hpp"

// Placeholder bodies until the colour sets land.
void CatScript::ChangeColor(const std::string&) {}
void CatScript::ColorForeignParts() {}
void CatScript::Darken(bool dark) { isDark = dark; }
