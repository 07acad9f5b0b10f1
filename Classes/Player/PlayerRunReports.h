#pragma once
// Lines the player prints about its run for people and tests:
//  - at shutdown, the device's frame bracket: how often the loop began and ended a device frame, checked the
//    device, handled an invalid state and reset the statistics, and on OpenGL ES 3.0 the frame of the
//    data-buffer pool with the GL buffers it made;
//  - the process's resident memory at the frames --memory-at names.
#include <string>

void ReportDeviceFrames();
// "500,3000": frame numbers above 0, ascending. False (with the reason) for anything else.
bool ParseMemoryFrames(const std::string& text, std::string& error);
// Prints "Resident memory at frame N: K kB" when N is one of the parsed frames.
void ReportResidentMemory(long long frame);
