#pragma once
// The sample level's text: "Sign", a text mesh with markup in the built-in font above the cube, drawn by its
// mesh renderer with the built-in font's material from the built-in resource file.
#include <cstdint>

class SerializedFileWriter;

namespace sampletext
{
// What the player's picture shows; tests read the same numbers.
constexpr float kSignHeight = 2.6f;   // the block's centre above the cube's
constexpr float kSignDistance = 8.0f; // along the camera's view, as the cube
constexpr const char* kSignText = "<b>Orvel</b> <color=#ff0000>red</color> <size=24>big</size>";

// Adds the game object with its components from the local ID on (4 IDs); the material is the built-in font's
// in the external file of that file ID.
void AddTextObjects(SerializedFileWriter& file, int32_t firstID, int32_t builtinFileID, int32_t fontMaterialPathID);
} // namespace sampletext
