#include "cat/cat_script.hpp"

#include "engine/core/fields/field_visitor.hpp"

// Placeholder bodies until swallowing and the inventory land.
void CatScript::fieldsEating(FieldVisitor&) {}
void CatScript::AwakeEating() {}
void CatScript::UpdateEating() {}
void CatScript::Swallow(Transform*, float, float) {}
void CatScript::SwallowNow() {}
void CatScript::PrepareFoodForLicking() {}
void CatScript::LickBack() {}
void CatScript::ShowInventory() {}
void CatScript::HideInventory() {}
void CatScript::CalcTongueDeadF(bool) {}
void CatScript::uselessFirstEatMessage() {}
void CatScript::uselessFirstInventoryMessage() {}
std::vector<std::string> CatScript::heldItemNames() const { return {}; }
