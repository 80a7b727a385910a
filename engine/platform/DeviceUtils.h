#pragma once
// The device-utility stand-in: vibration through SDL haptics or game-controller rumble, in the
// browser through navigator.vibrate.
// Owns the haptic device; a machine without one must only log.
namespace eng::DeviceUtils {

// Vibrates the first haptic device (or rumbling controller) for `milliseconds`; false when
// the machine has none.
bool vibrate(int milliseconds);

}  // namespace eng::DeviceUtils
