#pragma once
// Animator controllers from text: a controller described line by line is built with the engine's own
// controller and blob records and written with the controller's own writer.
//
//   name NAME                     the controller's name
//   clip LOCALID                  the next clip of the clip list: an object of the same file
//   bool NAME 0|1                 a bool parameter and its default
//   float NAME V                  a float parameter and its default
//   layer NAME [additive] [weight W]   starts a layer playing a state machine of its own (the first layer's
//                                 weight is always 1); the states and transitions after it are its own
//   mask PATH                     a path the current layer writes ("-" the root); without any, every value
//   body FIRST LAST               human-pose mask bits (0 the root, 1 + m muscle m, 53 + g goal g, 57 and 58
//                                 the fingers) the current layer writes; without any, the whole body
//   state NAME CLIP [loop] [mirror] [no-foot-ik]   a state playing the clip at that position of the list
//                                 ("-": no motion), mirrored left for right, with or without foot IK
//   tree NAME PARAMETER CLIP THRESHOLD CLIP THRESHOLD... [loop]
//                                 a state playing a 1D blend tree on the float parameter over clips that
//                                 follow one another in the list
//   transition FROM TO if NAME DURATION      FROM goes to TO while bool NAME holds
//   transition FROM TO exit TIME DURATION    FROM goes to TO at its normalized time TIME
//   ... DURATION offset O         either form: TO starts at its normalized time O
//   any TO if NAME DURATION       any state goes to TO while bool NAME holds
// States before any layer line belong to a layer named "Base Layer"; the first state of a layer is its
// default.
// Blank lines and lines starting with '#' are skipped.
#include <cstdint>
#include <string>
#include <vector>

class AnimatorController;

// Fills a new controller from the text (its clip list left empty, the local IDs returned); false with
// the line's problem.
bool BuildAnimatorControllerFromText(const std::string& text, AnimatorController& controller,
                                     std::vector<int32_t>& clipLocalIDs, std::string& error);
// The controller built from the text as its writer stores it, its clips referenced in the same file.
bool AnimatorControllerFixtureBody(const std::string& text, std::vector<uint8_t>& body, std::string& error);
