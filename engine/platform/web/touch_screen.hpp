#pragma once
// Whether the player's screen takes touches. A phone's browser says so before the
// first touch arrives, which the game needs to pick touch hints over mouse hints.

// In the browser: navigator.maxTouchPoints or touch events offered. Natively false
// (the device facts decide there).
bool BrowserHasTouchScreen();
