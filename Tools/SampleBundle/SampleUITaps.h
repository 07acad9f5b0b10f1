#pragma once
// The UI screen's tap demos: a badge drawn by an engine-sprite widget that steps through four pictures and plays
// a legacy clip on each tap, and a title over the scroll list whose tap springs the list back to its top. Their
// sample scripts build the widgets at start; the bundle holds the objects, the scripts and the badge's clip.
#include <cstdint>

class SerializedFileWriter;

namespace sampleuitaps
{
// Local IDs 2050..2063 of the main data: script assets, the clip, then the objects.
constexpr int32_t kBadgeScriptLocalID = 2050;
constexpr int32_t kTitleScriptLocalID = 2051;
constexpr int32_t kBadgeClipLocalID = 2052;
constexpr int32_t kBadgeObjectLocalID = 2053;
constexpr int32_t kBadgeTransformLocalID = 2054;
constexpr int32_t kTitleObjectLocalID = 2056;
constexpr int32_t kTitleTransformLocalID = 2057;

// The badge clip's name and length in seconds.
constexpr char kBadgeClipName[] = "BadgeNod";
constexpr float kBadgeClipLength = 0.4f;

// In screen pixels from the top-left of the default phone's screen (one root unit a pixel): the badge's centre,
// right of the cube and high enough to stay above the physics corner's viewport on a landscape screen too, and
// the title's centre (over the scroll list's window).
constexpr int32_t kBadgeCentreX = 672;
constexpr int32_t kBadgeCentreY = 727;
constexpr int32_t kTitleCentreX = 655;
constexpr int32_t kTitleCentreY = 350;

// The objects under the panel's transform.
void AddTapObjects(SerializedFileWriter& file, int32_t panelTransform);
} // namespace sampleuitaps
