#pragma once
// Avatars from text: a rig described line by line is built with the engine's own avatar records and
// written with the avatar's own writer.
//
//   name NAME                     the avatar's name
//   node NAME PARENT              a node below node PARENT (its index; -1 and NAME "-" for the root, whose
//                                 path is empty); the path joins the names from below the root with "/"
//   t X Y Z / q X Y Z W / s X Y Z the last node's reference pose (default identity)
//   limit MINX MINY MINZ MAXX MAXY MAXZ   gives the last node axes with these limits (radians)
//   type N                        the decomposition of the last node's muscles (0 half angles, 1 swing then
//                                 twist, 2 twist then swing, 3 Euler angles, the default)
//   frame X Y Z W                 the joint frame of the last node's axes, on both sides (default identity)
//   sgn X Y Z                     the direction of each of its muscle axes (+1 or -1)
//   length L                      the bone's length (default 1)
//   bone HUMANBONE                the last node is that human body bone ("Hips" ... "Jaw"); any bone
//                                 makes the avatar humanoid, its human skeleton the avatar's
//   rootmotion                    the last node is the root-motion bone of a generic avatar
//   parent-of NODE INDEX          overrides a node's parent (fixtures of damaged rigs)
// Blank lines and lines starting with '#' are skipped.
#include <cstdint>
#include <string>
#include <vector>

class Avatar;

// Fills a new avatar from the text; false with the line's problem.
bool BuildAvatarFromText(const std::string& text, Avatar& avatar, std::string& error);
// The avatar built from the text as its writer stores it.
bool AvatarFixtureBody(const std::string& text, std::vector<uint8_t>& body, std::string& error);
