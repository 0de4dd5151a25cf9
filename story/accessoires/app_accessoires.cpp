#include "story/accessoires/app_accessoires.hpp"

#include "engine/core/log.hpp"
#include "engine/core/objects/game_object.hpp"
#include "engine/core/objects/transform.hpp"
#include "engine/ui/input_field.hpp"
#include "frame/nurse/nurse.hpp"
#include "persistence/execution_order.hpp"
#include "persistence/progress/progress.hpp"
#include "story/phone/app_button.hpp"
#include "persistence/translation/translation.hpp"
#include "persistence/progress/cat_name_text.hpp"

REGISTER_COMPONENT(App_Accessoires, ExecutionOrder::Default);

void App_Accessoires::fields(FieldVisitor& f) {
    f("content", content);
    f("catNameText", catNameText);
}

void App_Accessoires::OnEnable() {
    if (content) content->transform->localPosition = {0, 0, content->transform->localPosition.z};
    // In the scene's first frame the app is only being prepared (and the save may not be read yet).
    if (Nurse::time > 1 && catNameText) catNameText->text = Progress::GetCatName();
    // A sticker peeled while the app was closed shows on its chooser.
    for (AppButton* b : gameObject()->GetComponentsInChildren<AppButton>(true)) b->CheckAccessoireChooserSizeAndActiveness();
}

void App_Accessoires::OnDisable() {
    if (Nurse::time <= 1 || !catNameText) return;
    if (catNameText->isFocused()) catNameText->DeactivateInputField();
    // Typed text is outside input: cleaned as the chat's name field cleans it. The
    // standard name left as it was shown stays the standard one, in either language.
    std::string typed = CatNameText::Clean(catNameText->text);
    if (Progress::catName.empty() && typed == Translation::standardCatName) return;
    Progress::catName = typed;
    Log::Info("APP", "cat name from the accessories app: " + Progress::catName);
    Progress::Save();
}
