#pragma once
// How the frame looks while a close-up is open: cat shown or hidden, which
// buttons remain, portrait or landscape, and whether back closes both layers.
#include "engine/core/objects/component.hpp"

class DetailInfo : public Component {
public:
    bool catShown = true;
    bool landscapeMode = true;
    bool catBtnActive = true;
    bool phoneBtnActive = true;
    bool backBtnActive = true;
    bool backBtnWhite = true;
    bool goBackCompletely = false;
    bool hasCatParts = false;
    // Where the cat is not always there (phones), it still comes when called (its button, or
    // to eat): a view with controls at its left moves this far right while it is open, so a cat
    // that comes up does not sit over them. (Where the cat is always there the room, and with
    // it the view, already stands aside.)
    float roomForCat = 0;
    Ref<GameObject> originalObject;  // on an open copy: the template it came from

    void fields(FieldVisitor& f) override {
        f("catShown", catShown);
        f("landscapeMode", landscapeMode);
        f("catBtnActive", catBtnActive);
        f("phoneBtnActive", phoneBtnActive);
        f("backBtnActive", backBtnActive);
        f("backBtnWhite", backBtnWhite);
        f("goBackCompletely", goBackCompletely);
        f("hasCatParts", hasCatParts);
        f("roomForCat", roomForCat);
        f.State("originalObject", originalObject);
    }
};
