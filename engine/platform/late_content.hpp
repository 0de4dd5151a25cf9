#pragma once
// Content that arrives after the game has started. The browser fetches the
// encyclopedia's page pictures once the first frame is drawn, in a package of their
// own, so that a player waits only for what the room needs; a view that shows them
// waits (its spinner turns) while they are on their way. Everywhere else every
// file is there from the start.
namespace LateContent {
// True while the late package is still coming: it has not arrived and its fetch has
// not failed (then the pictures are missing, as any missing file is).
bool Arriving();
}  // namespace LateContent
