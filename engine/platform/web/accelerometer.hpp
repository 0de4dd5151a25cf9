#pragma once
// The device's acceleration including gravity, in m/s^2, in the frame of the screen
// as the player holds it: x to the right, y up, z out of the screen towards the player.
// In the browser it comes from devicemotion events, where the browser offers them
// (phones; after permission on iOS, which the page asks for at the first touch).

struct DeviceAcceleration {
    float x = 0, y = 0, z = 0;
};

// The device's rotation rate in radians per second about the same screen axes, from the
// same events (where the browser reports one).
struct DeviceRotationRate {
    float x = 0, y = 0, z = 0;
};

// Starts listening (once). False when no reading has arrived yet, natively always
// false: there the SDL backend reads the sensor.
bool ReadWebAccelerometer(DeviceAcceleration& out);
// False until a rotation rate has arrived; natively always false.
bool ReadWebRotationRate(DeviceRotationRate& out);
