#pragma once
// The sample level's scene behaviours: a drifting decoration (a sprite crossing the view below the others), an
// unseen object with the screen shaker and the sample script that raises it and reports the sound manager's
// channels, and the sample pool's second template "Bubble".
#include <cstdint>

class SerializedFileWriter;

namespace samplescenedecor
{
// Local IDs 950..989 of the main data: three script assets, then the objects.
constexpr int32_t kShakerScriptLocalID = 950;
constexpr int32_t kDriftScriptLocalID = 951;
constexpr int32_t kDecorScriptLocalID = 952;
constexpr int32_t kFirstObjectLocalID = 953;
// The pool's second template (inactive) and its transform, which the pool's second stock names.
constexpr int32_t kBubbleLocalID = kFirstObjectLocalID;
constexpr int32_t kBubbleTransformLocalID = kFirstObjectLocalID + 1;
// Where the decoration starts: off the cube and the sprite, low in the view.
constexpr float kDriftStartX = -5.0f;
constexpr float kDriftStartY = -4.0f;
constexpr float kDriftStartZ = 12.0f;

void AddSceneDecor(SerializedFileWriter& file);
} // namespace samplescenedecor
