#pragma once
// Frame time. Headless runs and tests advance exactly 1/60 s per frame.
namespace Time {
inline float deltaTime = 1.0f / 60.0f;       // this frame (the physics step inside FixedUpdate)
inline float unscaledDeltaTime = 1.0f / 60.0f;
inline float fixedDeltaTime = 0.02f;
inline float time = 0;                        // seconds since the scene started
inline int frameCount = 0;
inline float lastFrameDuration = 0;           // wall seconds the previous frame took
}  // namespace Time
