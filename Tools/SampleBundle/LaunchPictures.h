#pragma once
// The launch pictures of the sample bundle: one per phone screen the splash knows, in portrait (and in
// landscape where the pictures rotate), stored as PNG files at the bundle's top level.
#include <string>

// False, with a message, when a picture cannot be written.
bool WriteLaunchPictures(const std::string& bundle);
