#include "cat/cat_script.hpp"

#include "engine/core/partners.hpp"
#include "engine/core/statics.hpp"
#include "persistence/execution_order.hpp"

// Placeholder bodies until the cat's behaviour lands: the component loads and
// registers, and every operation does nothing.
REGISTER_COMPONENT(CatScript, ExecutionOrder::Cat);

STATIC_RESET(CatScript) { CatScript::ResetStatics(); }

void CatScript::ResetStatics() {
    temp = 0.5f;
    tempActiveF = 0;
    inventoryOutside.clear();
    inventoryArrowSR = nullptr;
}

void CatScript::fields(FieldVisitor& f) { fieldsEating(f); }
void CatScript::Awake() {
    Partners::Register<CatPartner>(this);
    AwakeEating();
}
void CatScript::Start() {}
void CatScript::Update() { UpdateEating(); }
void CatScript::OnDestroy() {}
void CatScript::TouchMe() { isTouching = true; }
void CatScript::Toggle() {}
void CatScript::Show() {}
void CatScript::Hide(bool) {}
void CatScript::Center(bool) {}
void CatScript::ResetPosition(bool) {}
void CatScript::Grow() {}
void CatScript::PutInMirror() {}
void CatScript::ResetBtn() {}
void CatScript::HideBtn() {}
void CatScript::Meow(bool) {}
void CatScript::ShowHint(bool) {}
void CatScript::HideHint() {}
void CatScript::MakeHeart() {}
float CatScript::maskX() const { return 0; }
