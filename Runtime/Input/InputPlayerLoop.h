#pragma once
// The input's steps of the frame: whether the mouse position lies inside the screen (the screen manager
// keeps it), the input manager's update early in the frame (while the world is playing), its end-of-frame
// clear (with the axes reset when the reset request was raised during the frame) and the delivery of
// native-to-script messages. Filled into the player loop's slots when the input manager's class starts and
// emptied at its cleanup.
void InstallInputPlayerLoopSlots();
void RemoveInputPlayerLoopSlots();

// The mouse counts inside for 0 <= x <= width and 0 <= y <= height, edges included.
void UpdateScreenPointerState();
void InputProcessFrameStart();
void InputEndOfFrame();
