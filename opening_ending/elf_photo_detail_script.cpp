/*
 * Hides the photo and its frame at first, then shows them and sets the drawing to state 1 as soon
 * as Progress says the photo hangs. Awake checks at once, so a close-up opened later starts out
 * right; victory makes the change happen only once.
 */
#include "opening_ending/elf_photo_detail_script.hpp"

#include "engine/core/objects/game_object.hpp"
#include "frame/things/thing_script.hpp"
#include "persistence/progress/progress.hpp"

REGISTER_COMPONENT(ElfPhotoDetailScript, ExecutionOrder::Default);

void ElfPhotoDetailScript::fields(FieldVisitor& f) {
    f("photo", photo);
    f("frame", frame);
    f("drawingThing", drawingThing);
    f.State("victory", victory);
}

void ElfPhotoDetailScript::Awake() {
    for (Transform* t : {photo.get(), frame.get()})
        if (t) t->gameObject()->SetActive(false);
    ShowOnceItHangs();
}

void ElfPhotoDetailScript::Update() { ShowOnceItHangs(); }

void ElfPhotoDetailScript::ShowOnceItHangs() {
    if (victory || !Progress::elfPhotoHangs) return;
    victory = true;
    if (drawingThing) drawingThing->SetState(1);
    for (Transform* t : {photo.get(), frame.get()})
        if (t) t->gameObject()->SetActive(true);
}
