#pragma once
// The temperatron on the fridge door, up close (second layer). Each of its three
// wheels slides one wavy curve sideways; the screen draws the sum of the three.
// The highest point of that sum sets the fridge's temperature: lined-up peaks make
// it hot, curves that cancel each other make it cold.
#include <array>
#include <vector>

#include "engine/core/objects/component.hpp"

class ThingScript;
class LineRenderer;
struct Sprite;

class FridgeTemperatron : public Component {
public:
    static constexpr int kPoints = 1200;
    static constexpr float kHotAt = 145;   // a peak this high or higher: hot
    static constexpr float kColdAt = 13;   // no point higher than this: cold

    std::vector<Ref<ThingScript>> wheels;  // each one's children are its ridges
    std::vector<Ref<GameObject>> bars;     // named by their tile spacing ("6")
    std::vector<int> bar1Data, bar2Data, bar3Data;
    Ref<LineRenderer> line;
    int hidePixels = 60;
    int baseLine = 240;
    float lineTemp = 50;
    float lineBuckelAt = 0;
    float scaleLine = 0.8f;
    Ref<GameObject> myMask;

    void fields(FieldVisitor& f) override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    // Rebuilds the line from the wheel offsets and sets the fridge's temperature.
    void CalculateLine();

    // One curve's heights per pixel column: the row of the first dark pixel from the
    // bottom of each column, 0 for a column without one.
    static std::vector<int> ReadCurve(const Sprite& sprite);
    // The temperature a highest point of the summed line gives.
    static float TemperatureFor(float highest);

private:
    std::vector<int>& DataOf(int bar);
    void TurnWheels();
    void PlaceBars();
    void MoveBumps();
};
