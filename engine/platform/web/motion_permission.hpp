#pragma once
// Phone browsers (Safari on iOS) send device motion only after the page asks for
// it, and a page may ask only from inside a tap. The dice tray arms the question
// when it opens: the next tap on the page asks. Elsewhere (native builds, browsers
// that need no permission, a page that asked already) it does nothing.
void ArmMotionPermissionRequest();
