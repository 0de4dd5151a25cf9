/*
 * Boxes the red and the yellow blobs separately, then judges only the two boxes, returning at the
 * first test that fails.
 */
#include "puzzles/toast/letter_i.hpp"

#include <algorithm>

namespace LetterI {

void Bounds::Add(Vector2 p) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
    any = true;
}

Step FirstFailedStep(const std::vector<Blob>& blobs, std::vector<std::string>* passedLines) {
    Bounds red, yellow;
    for (const Blob& b : blobs) (b.red ? red : yellow).Add(b.at);
    auto pass = [passedLines](const std::string& line) {
        if (passedLines) passedLines->push_back(line);
    };
    // Has to come first: an empty yellow box has y1 at -1000 and would pass the next test, hiding
    // the missing colour.
    if (!red.any || !yellow.any) return BothColours;
    pass("0");
    if (!(yellow.y1 < red.y0)) return DotAboveStem;
    pass("1");
    if (!(red.x1 < yellow.x1 && red.x0 > yellow.x0)) return DotWithinStem;
    pass("2");
    // The boxes hold blob positions, not drawn sizes, so a single red blob measures 0 high.
    if (!(red.y1 - red.y0 < 1)) return DotFlat;
    pass("3 " + std::to_string(red.y1 - red.y0));
    if (!(yellow.y1 - yellow.y0 > 1.5f)) return StemTall;
    pass("4 " + std::to_string(yellow.y1 - yellow.y0));
    if (!(yellow.x1 - yellow.x0 < 5)) return StemNarrow;
    pass("5 " + std::to_string(yellow.x1 - yellow.x0));
    if (!(red.x1 < 1.5f && red.x0 > -1.5f)) return DotCentred;
    pass("6");
    return Passed;
}

}  // namespace LetterI
