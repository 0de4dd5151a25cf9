#pragma once
// The recipe over the vases asks for a letter "i" on the toast: a tall, narrow stem
// of mustard with a flat dot of ketchup above it, the dot within the stem's width and
// near the toast's middle. This reads a drawing (the blobs' places on the toast, in
// the toast view's units) against that figure, one test after another.
#include <string>
#include <vector>

#include "engine/core/math/vector.hpp"

namespace LetterI {

struct Blob {
    Vector2 at;
    bool red = false;
};

// The smallest box round the blobs of one colour. A colour with no blobs keeps the
// starting values, which no real drawing passes.
struct Bounds {
    float x0 = 1000, x1 = -1000, y0 = 1000, y1 = -1000;
    bool any = false;
    void Add(Vector2 p);
};

// The tests in order; a drawing is an "i" when it passes all of them.
enum Step {
    BothColours = 0,     // mustard and ketchup are both there
    DotAboveStem = 1,    // the yellow lies wholly below the red
    DotWithinStem = 2,   // the red lies within the yellow's width
    DotFlat = 3,         // the red is less than 1 high
    StemTall = 4,        // the yellow is more than 1.5 high
    StemNarrow = 5,      // the yellow is less than 5 wide
    DotCentred = 6,      // the red lies within 1.5 of the middle
    Passed = 7,
};

// The first test the drawing fails, or Passed. `passedLines` (if given) gets one
// line per test passed, with the measure it judged where it has one ("3 0.42").
Step FirstFailedStep(const std::vector<Blob>& blobs, std::vector<std::string>* passedLines = nullptr);

}  // namespace LetterI
