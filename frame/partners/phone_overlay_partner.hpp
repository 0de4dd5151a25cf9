#pragma once
// The parts of the phone overlay that the story moves besides its messages:
// hiding the phone, the button group beside the small phone at the box, and
// which app is open (the story clock stands still over an encyclopedia article).
// The component that implements it registers itself as this partner.
#include <string>

class Transform;

class PhoneOverlayPartner {
public:
    virtual ~PhoneOverlayPartner() = default;
    virtual void Hide(bool fast) = 0;
    // The group of the phone button and its message bubble; null when none.
    virtual Transform* buttonGroup() const = 0;
    // The name of the open app's content object ("Purrapedia", ...); empty when none is open.
    virtual std::string openAppName() const = 0;
    // What the app buttons ask (the back and close buttons, the under-header test).
    virtual void CloseApp() = 0;
    // Back inside the open app (the home button, the back key): an encyclopedia
    // article back to its list, else the app closes. False when no app is open.
    virtual bool BackInApp() { return false; }
    virtual void HideMessage(bool quick) = 0;
    virtual Transform* headerBackground() const = 0;  // null when the phone has no header
};
