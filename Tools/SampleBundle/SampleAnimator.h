#pragma once
// The demo level "Animator" (opened with --level Animator): an orthographic camera clearing to a sea blue
// looks at "SampleSwimmer", a fish of four quads (body, tail, fin, eye) played by an Animator on its generic
// rig: it swims to the right by root motion on a blend of a slow and a fast stroke, turns half round, and
// swims back, its fin flapping on an additive layer. Its objects use local IDs from 4500. Below it, at the
// right, "SampleFigure" walks in place and waves (SampleFigure.h).
#include <cstdint>
#include <string>
#include <vector>

class SerializedFileWriter;

namespace sampleanimator
{
constexpr const char* kLevelName = "Animator";
constexpr int32_t kFirstLocalID = 4500;
constexpr float kClearColor[3] = {0.08f, 0.22f, 0.38f};
constexpr float kBodyColor[3] = {0.95f, 0.55f, 0.15f};
constexpr float kFinColor[3] = {0.98f, 0.85f, 0.25f};
constexpr float kEyeColor[3] = {0.05f, 0.05f, 0.08f};
// An orthographic camera of half height kViewHalfHeight at (0, 0, -10) looking along +z; the swimmer starts
// at (kSwimmerStartX, 0, 0) facing +x.
constexpr float kViewHalfHeight = 5.0f;
constexpr float kSwimmerStartX = -3.0f;
// The root-motion speed of the "Swim" blend tree at its default "Speed" 0.5: half of one and half of two
// units a second.
constexpr float kSwimSpeed = 1.5f;

// Builds the clip, avatar or controller (class ID 74, 90 or 91) from its text source at path and adds it to the
// file as localID; false, with a message naming the file, when it cannot be read or built.
bool AddAnimationSource(SerializedFileWriter& file, const std::string& path, int32_t localID, int32_t classID);

// The text sources (clips, rig, controller) are read from sourceDir.
bool WriteAnimatorLevel(const std::string& path, const std::string& sourceDir,
                        const std::vector<uint8_t>& unlitShaderBody);
} // namespace sampleanimator
