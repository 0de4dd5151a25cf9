#pragma once
// The game's fonts and a private atlas, shared by the text tests.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/text/glyph_quads.hpp"
#include "engine/render/text/text_layout.hpp"
#include "engine/render/text/text_system.hpp"

class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        fonts = TextSystem::Fonts();
        ASSERT_NE(fonts, nullptr) << "DejaVu fonts not found";
    }
    TextLayout Layout(const std::string& text, TextSettings s = {}) {
        TextLayout out;
        LayoutText(*fonts, text, s, out);
        return out;
    }
    // The text of each line, for readable wrapping expectations.
    static std::vector<std::string> LineTexts(const std::string& text, const TextLayout& layout);

    const FontFamily* fonts = nullptr;
};
