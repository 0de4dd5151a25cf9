// Laying out a chat message: the phone sizes its bubble from the preferred size and
// draws the wrapped text, so both happen whenever a message arrives or a text changes.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/render/text/glyph_quads.hpp"
#include "engine/render/text/text_layout.hpp"
#include "engine/render/text/text_system.hpp"
#include "engine/render/text/utf8.hpp"

namespace {

// Exactly 300 characters (tags included) of German with umlauts, quotes, an
// ellipsis and a bold word.
std::string Message() {
    return "Hallo! Ich bin’s, Frau Schnurrbart. Der Kater hat heute früh „Guten Morgen“ gemaunzt und danach "
           "stundenlang auf dem Fensterbrett gedöst… Könntest du bitte nachsehen, ob in der Küche noch Futter "
           "übrig ist? Ich glaube, er hat die <b>ganze</b> Schüssel leer gefressen. Grüße aus dem Süden, bis später!"
           ":)";
}

TextSettings Bubble() {
    TextSettings s;
    s.fontSize = 40;
    s.wrapWidth = 950;
    s.box = {950, 0};
    return s;
}

void BM_LayoutGermanMessage(benchmark::State& state) {
    const FontFamily& fonts = *TextSystem::Fonts();
    std::string text = Message();
    TextSettings s = Bubble();
    TextLayout layout;
    if (Utf8::Length(text) != 300) state.SkipWithError("the message is not 300 characters long");
    LayoutText(fonts, text, s, layout);  // warm the glyph and kerning caches
    for (auto _ : state) {
        LayoutText(fonts, text, s, layout);
        benchmark::DoNotOptimize(layout.glyphs.data());
    }
    state.counters["chars"] = double(Utf8::Length(text));
    state.counters["lines"] = double(layout.lines.size());
}
BENCHMARK(BM_LayoutGermanMessage);

// What a text view does when its text changes: preferred width and height for the
// bubble, the wrapped layout, and the quads from the (warm) atlas.
void BM_LayoutGermanMessageWithSizesAndQuads(benchmark::State& state) {
    const FontFamily& fonts = *TextSystem::Fonts();
    std::string text = Message();
    TextSettings s = Bubble();
    TextLayout layout;
    std::vector<GlyphQuad> quads;
    LayoutText(fonts, text, s, layout);
    BuildGlyphQuads(layout, 0.5f, TextSystem::Atlas(), quads);
    for (auto _ : state) {
        float w = PreferredWidth(fonts, text, s);
        float h = PreferredHeight(fonts, text, s);
        LayoutText(fonts, text, s, layout);
        BuildGlyphQuads(layout, 0.5f, TextSystem::Atlas(), quads);
        benchmark::DoNotOptimize(w + h);
        benchmark::DoNotOptimize(quads.data());
    }
}
BENCHMARK(BM_LayoutGermanMessageWithSizesAndQuads);

}  // namespace
