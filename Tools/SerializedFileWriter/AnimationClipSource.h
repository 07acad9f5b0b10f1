#pragma once
// Animation clips from text: a clip described line by line is built with the engine's own clip and blob
// records and written with the clip's own writer.
//
//   name NAME                     the clip's name (the rest of the line)
//   type 1|2                      1: legacy curves; 2: a muscle clip played by the Animator
//   samplerate FPS / wrap MODE / compressed 0|1
//   rotation PATH | position PATH | scale PATH     starts a legacy curve of the transform at PATH ("-": the
//                                 animated object itself)
//   float PATH CLASS ATTRIBUTE    starts a legacy float curve of that class's attribute at PATH
//   key T V...                    a key of the current legacy curve (4 values for rotation, 1 for a float curve,
//                                 3 otherwise)
//   event T FUNCTION [F [I]]      an event calling FUNCTION at T (with its float and int parameters)
//   range START STOP / loop 0|1   the muscle clip's time range and looping
//   streamed PATH ATTRIBUTE       starts a streamed muscle curve; its keys are
//   cubic T C0 C1 C2 C3           value(t) = ((C0 dt + C1) dt + C2) dt + C3 from T on, dt = t - T
//   dense PATH ATTRIBUTE          starts a dense muscle curve; its frames are
//   sample V...                   values at the dense rate from the range start (every dense curve alike)
//   denserate FPS                 the dense rate (default 30)
//   constant PATH ATTRIBUTE V     a constant muscle curve
//                                 (PATH "-" and ATTRIBUTE a muscle-clip channel's name, underscores for its
//                                 spaces: "MotionT.x" ... "MotionQ.w" the generic root motion, "RootT.y",
//                                 "Right_Arm_Down-Up" ...: read by the Animator itself, no scene binding;
//                                 ATTRIBUTE "material.NAME" or "material.NAME.C", C one of r g b a x y z w: a
//                                 material property of the mesh renderer at PATH)
//   cut-streamed-words N          drops the last N streamed words (fixtures of damaged clips)
// Blank lines and lines starting with '#' are skipped.
#include <cstdint>
#include <string>
#include <vector>

class AnimationClip;

// Fills a new clip from the text; false with the line's problem.
bool BuildAnimationClipFromText(const std::string& text, AnimationClip& clip, std::string& error);
// The clip built from the text as its writer stores it.
bool AnimationClipFixtureBody(const std::string& text, std::vector<uint8_t>& body, std::string& error);
