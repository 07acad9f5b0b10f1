#pragma once
// The sprite demonstrations' captions, clip names, joins of the event pop-up, and the run-time sprite
// demonstration's titles, object and sprite names.
namespace Skrimkit::spritedemo
{
inline constexpr const char* kAnimLabels[9] = {"A looping clip:",  "A ping-pong clip:", "A clip played once:",
                                               "A clip with a frame event:", "Two clips, one button each:",
                                               "(both play from their first frame)", "A clip, then another:",
                                               "A clip that stops on its last frame:", "Frame events pop up above."};
inline constexpr const char* kAnimButtons[5] = {"Swim", "Bite", "Wiggle", "Splash", "Rest"};
inline constexpr const char* kAnimButtonPair = "Turn";
inline constexpr const char* kChainCaption = "Chain clips";
inline constexpr const char* kClips[7] = {"swim", "bite", "wiggle", "splash", "turnLeft", "turnRight", "rest"};
inline constexpr const char* kEventJoinA = ": ";
inline constexpr const char* kEventJoinB = " says ";

inline constexpr const char* kBoxStyle = "box";
inline constexpr const char* kTextureTitle = "From a texture";
inline constexpr const char* kPackerTitle = "From packer data";
inline constexpr const char* kWholeButton = "Whole texture";
inline constexpr const char* kRegionButton = "One region";
inline constexpr const char* kMultiButton = "Three regions";
inline constexpr const char* kPackerButton = "Packer sprites";
inline constexpr const char* kRootName = "Runtime Sprite";
inline constexpr const char* kChildName = "Runtime Child";
inline constexpr const char* kChild2Name = "Runtime Child 2";
inline constexpr const char* kChild3Name = "Runtime Child 3";
inline constexpr const char* kRegionNames[3] = {"porthole", "corner", "whole"};
// The third is also one of the deprecated button's default sprite names.
inline constexpr const char* kPackerSprites[4] = {"hull", "sail", "button_down", "flag"};
} // namespace Skrimkit::spritedemo
