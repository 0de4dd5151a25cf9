#pragma once
// One app icon on the phone's screen: its label, its notification badge, and
// the app it opens through the phone's circular mask. The icon's object name
// names the app to everyone else ("catsapp", "purrapedia", "bonus",
// "accessoires"); the accessories icon also answers as AccessoiresIconPartner.
#include <string>

#include "engine/core/math/color.hpp"
#include "frame/partners/accessoires_icon_partner.hpp"
#include "frame/partners/app_partner.hpp"

class GameObject;
class TextView;
class SpriteRenderer;

class AppScript : public AppIconPartner, public AccessoiresIconPartner {
public:
    // ---- set in the scene
    std::string appName;     // German label, translated at start
    std::string headerName;  // German title of the header (and the sender label of its messages)
    Color headerColor = Color::white();
    Ref<GameObject> appTransform;  // the app's content; none: the icon opens nothing
    Ref<TextView> appNameText;
    Ref<GameObject> notificationBubble;
    Ref<TextView> notificationNum;

    // ---- state
    int notificationCount = 0;
    bool isClickable = true;
    Ref<GameObject> canvasInApp;  // the app's text layer, faded in as the app opens; found at start

    void fields(FieldVisitor& f) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    void TouchMe() override;
    void AddNotification();
    void ResetNotifications();
    void Deactivate() override;
    void ResetApp();

private:
    bool started_ = false;
    void Prepare();
};
