#pragma once
// The bag of chips from the fridge up close (second layer): eight chips to fit
// round a main chip like a jigsaw. When every chip lies, untouched, near its place
// beside the main chip, they glide together and the shapes left open inside the
// finished jigsaw show the TV's channel number. An unsolved arrangement is kept in
// memory until the view opens again; a solved one stays as the scene lays it out.
#include <array>
#include <vector>

#include "engine/core/objects/component.hpp"

class DragScript;

class ChipsController : public Component {
public:
    // A chip this near (in the view's units) its solved offset from the main chip counts.
    static constexpr float kRightPlace = 0.35f;

    // ---- set in the scene
    std::vector<Ref<DragScript>> chips;     // the eight chips, laid out solved
    Ref<GameObject> theMainChip;            // the chip the others are measured from
    // Half the size of the ground the chips may be pushed about on (local to the
    // view); zero leaves them free.
    Vector2 playArea;
    // ---- working state
    bool victory = false;
    bool savedPositions = false;            // positions stored in this opening

    void fields(FieldVisitor& f) override;
    void Start() override;
    void Update() override;

    // How many chips rest, untouched, within kRightPlace of their solved offset.
    int CountRightChips() const;
    // Each chip's offset from the main chip now (zero for a missing chip).
    std::vector<Vector2> Offsets() const;

private:
    void RestoreArrangement();
    void KeepOnTheGround();
    void StorePositions();
};
