/*
 * Turns the offsets of the dragged wheels into the fridge's temperature. Start reads a height
 * curve from the bars' sprites; every frame the offsets in Progress shift those curves, their sum
 * is drawn as a line, and the line's highest point sets Progress::fridgeTemperature. The offsets
 * live in Progress rather than here, so the bars and the line follow them without a copy, and
 * OnDisable saves them.
 */
#include "puzzles/fridge/fridge_temperatron.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/math/mathf.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/render/lines/line_renderer.hpp"
#include "engine/render/sprites/sprite.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/partners/phone_partner.hpp"
#include "frame/things/thing_script.hpp"
#include "persistence/execution_order.hpp"
#include "puzzles/fridge/fridge_state.hpp"

// Late, so the wheels' things have taken this frame's touch phase.
REGISTER_COMPONENT(FridgeTemperatron, ExecutionOrder::Late);

namespace {
constexpr int kBars = 3;
constexpr float kTurn = 6;           // a wheel's whole turn in offset
constexpr float kRidgeReach = 1.2f;  // ridges wrap around the wheel's edge here
constexpr float kMaskOpen = 1.3f;    // the line shows once the view has grown this far
constexpr float kBumpPeriod = 0.8f;

// A bar's name is its tile spacing, written with a period ("2.5"); 0 when it is not a number.
float SpacingOf(const GameObject& bar) {
    const std::string& s = bar.name;
    char* end = nullptr;
    float b = std::strtof(s.c_str(), &end);
    // The whole name has to parse: "2.5x", "inf" and "-1" all give 0, and PlaceBars then leaves
    // that bar's tiles where they are.
    if (s.empty() || end != s.c_str() + s.size() || !std::isfinite(b) || b <= 0) return 0;
    return b;
}

// Corrects by one turn at most: -0.5 becomes 5.5 and 6.25 becomes 0.25, while exactly 6 stays.
float Wrap(float offset) {
    if (offset < 0) return offset + kTurn;
    if (offset > kTurn) return offset - kTurn;
    return offset;
}
}  // namespace

void FridgeTemperatron::fields(FieldVisitor& f) {
    f("wheels", wheels);
    f("bars", bars);
    f.State("bar1Data", bar1Data);
    f.State("bar2Data", bar2Data);
    f.State("bar3Data", bar3Data);
    f("line", line);
    f("hidePixels", hidePixels);
    f("baseLine", baseLine);
    f("lineTemp", lineTemp);
    f("lineBuckelAt", lineBuckelAt);
    f("scaleLine", scaleLine);
    f.State("myMask", myMask);
}

std::vector<int>& FridgeTemperatron::DataOf(int bar) {
    return bar == 0 ? bar1Data : bar == 1 ? bar2Data : bar3Data;
}

// Gives one height per pixel column: the first row, counted from 0, whose red is below one half. A
// column without such a pixel keeps 0.
std::vector<int> FridgeTemperatron::ReadCurve(const Sprite& sprite) {
    int w = int(sprite.rect.width), h = int(sprite.rect.height);
    std::vector<int> data(size_t(std::max(w, 0)), 0);
    for (int i = 0; i < w; ++i)
        for (int row = 0; row < h; ++row)
            if (sprite.GetPixel(i, row).r < 0.5f) {
                data[size_t(i)] = row;
                break;
            }
    return data;
}

float FridgeTemperatron::TemperatureFor(float highest) {
    // A peak at kHotAt gives 0, one at kColdAt gives 1 and one halfway gives 0.5. Peaks past
    // either end are clamped, so they still count as hot or cold. The two constants must differ.
    return Mathf::Clamp01((kHotAt - highest) / (kHotAt - kColdAt));
}

void FridgeTemperatron::Start() {
    // Without this mask the line stays disabled, since Update judges by its scale whether the view
    // has opened.
    if (Nurse* nurse = World::current().FindObjectOfType<Nurse>(true); nurse && nurse->detail2Group)
        if (Transform* m = nurse->detail2Group->transform->Find("mask")) myMask = m->gameObject();
    if (bars.size() != size_t(kBars)) Log::Warn("FRIDGE", "the temperatron wants 3 bars, has " + std::to_string(bars.size()));
    for (int a = 0; a < kBars; ++a) {
        // A bar left without a curve stays empty, and CalculateLine skips it instead of dividing
        // by a length of 0.
        DataOf(a).clear();
        GameObject* bar = a < int(bars.size()) ? bars[size_t(a)].get() : nullptr;
        SpriteRenderer* sr = bar ? bar->GetComponent<SpriteRenderer>() : nullptr;
        // The curve is read straight from the sprite's pixels, which the texture keeps.
        if (sr && sr->sprite && sr->sprite->texture) DataOf(a) = ReadCurve(*sr->sprite);
        else Log::Warn("FRIDGE", "temperatron bar " + std::to_string(a + 1) + " has no readable curve sprite");
    }
    if (line) line->SetPositionCount(kPoints);
}

void FridgeTemperatron::Update() {
    // The order counts: bars and line use the offsets turned in this frame, and the bumps take
    // their speed from the temperature the line has just set.
    TurnWheels();
    PlaceBars();
    CalculateLine();
    MoveBumps();
    if (line) line->SetEnabled(myMask && myMask->transform->localScale.x > kMaskOpen);
}

void FridgeTemperatron::TurnWheels() {
    for (size_t i = 0; i < wheels.size() && i < Progress::temperatronOffsets.size(); ++i) {
        ThingScript* wheel = wheels[i];
        if (!wheel || wheel->touchPhase != "moved") continue;
        // The finger's sideways travel in scene units.
        float w = Nurse::perspectiveF * Nurse::screenF * (Nurse::touchPos.x - Nurse::touchPosOld.x);
        float& offset = Progress::temperatronOffsets[i];
        // The offset moves half as far as the ridges. A whole turn of 6 is thus 12 units of
        // travel, five passes of the 2.4 wide ridge strip, which brings the ridges back to where
        // they began.
        offset = Wrap(offset + 0.5f * w);
        Transform* t = wheel->transform();
        for (int r = 0; r < t->childCount(); ++r) {
            Vector3& p = t->GetChild(r)->localPosition;
            p.x += w;
            if (p.x < -kRidgeReach) p.x += 2 * kRidgeReach;
            else if (p.x > kRidgeReach) p.x -= 2 * kRidgeReach;
        }
    }
}

void FridgeTemperatron::PlaceBars() {
    for (size_t i = 0; i < bars.size() && i < Progress::temperatronOffsets.size(); ++i) {
        GameObject* bar = bars[i];
        if (!bar) continue;
        float b = SpacingOf(*bar);
        int n = bar->transform->childCount();
        if (b <= 0 || n == 0) continue;
        float d = Progress::temperatronOffsets[i];
        for (int k = 0; k < n; ++k) {
            Vector3& p = bar->transform->GetChild(k)->localPosition;
            // Tiles run from -b up to b * (n - 1), and one pushed past the right end returns on
            // the left. With b 2.5, four tiles and d 4 they lie at 1.5, 4, 6.5 and -1.
            p.x = Mathf::Repeat(d + b * float(k), b * float(n)) - b;
            p.z = 0;
        }
    }
}

void FridgeTemperatron::CalculateLine() {
    Vector3 at = line ? line->transform()->position() : transform()->position();
    float g = !bars.empty() && bars[0] ? bars[0]->transform->lossyScale().x : 1.0f;
    // The peak starts from 0, so a sum wholly below baseLine counts as 0.
    lineTemp = 0;
    if (line && line->positionCount() != kPoints) line->SetPositionCount(kPoints);
    int shift[kBars];
    for (int j = 0; j < kBars; ++j)
        shift[j] = j < int(Progress::temperatronOffsets.size()) ? int(std::trunc(100 * Progress::temperatronOffsets[size_t(j)])) : 0;
    for (int k = 0; k < kPoints; ++k) {
        int s = 800 + k;
        float r = 0;
        for (int j = 0; j < kBars; ++j) {
            const std::vector<int>& data = DataOf(j);
            if (data.empty()) continue;
            int len = int(data.size());
            // The curve repeats along the line. An offset of 2.5 shifts it by 250 columns, so with
            // 400 columns point 0 reads column 150. Adding len keeps the index valid for a
            // negative difference too: -30 becomes 370.
            int column = ((s - shift[j]) % len + len) % len;
            r += float(data[size_t(column)]);
        }
        r -= float(baseLine);
        // Points hidden by hidePixels count towards the peak as well, and it is found even when
        // there is no line to draw.
        if (r > lineTemp) lineTemp = r;
        if (line)
            line->positions[size_t(k)] = {at.x - 6 * g + 0.01f * g * float(std::max(k, hidePixels)),
                                          at.y + 0.01f * g * scaleLine * r, at.z};
    }
    // The first points share one x; at their own heights they would draw an upright
    // stroke at the line's left end. They lie on the first shown point instead.
    if (line && hidePixels > 0 && hidePixels < kPoints)
        for (int k = 0; k < hidePixels; ++k) line->positions[size_t(k)] = line->positions[size_t(hidePixels)];
    // Read before the temperature is overwritten, so the buzz comes on reaching an end and not in
    // every frame spent there.
    bool wasHot = FridgeState::IsHot(), wasCold = FridgeState::IsCold();
    Progress::fridgeTemperature = TemperatureFor(lineTemp);
    if ((!wasHot && FridgeState::IsHot()) || (!wasCold && FridgeState::IsCold())) Nurse::Vibrate("medium");
}

void FridgeTemperatron::MoveBumps() {
    // The bumps travel 0.002 a frame at the hottest and 0.01 at the coldest.
    lineBuckelAt += 0.002f + 0.008f * FridgeState::Temperature();
    if (!line) return;
    float u = Mathf::Repeat(lineBuckelAt, kBumpPeriod);
    // The two bumps sit at u - 0.4 and u + 0.4, one period apart. When u jumps from 0.8 back to 0,
    // the left bump at 0.4 becomes the right one at 0.4, so no jump shows.
    line->widthCurve = {{u - 0.45f, 0.15f}, {u - 0.4f, 0.25f}, {u - 0.35f, 0.15f}, {u - 0.3f, 0.15f},
                        {u + 0.3f, 0.15f},  {u + 0.35f, 0.15f}, {u + 0.4f, 0.25f}, {u + 0.45f, 0.15f}};
}

void FridgeTemperatron::OnDisable() {
    // The wheels and the temperature are kept when the player leaves the device.
    Progress::Save();
    // FridgeController clears appleIceThere when the ice melts in the fridge view, so this asks
    // for the article only if the fridge is cold again after that melt.
    if (!Progress::appleIceThere && FridgeState::IsCold()) PhonePartner::iWantToUnlockPurrapedia = FridgeState::kInterferenz;
}
