#pragma once
// Animation curves on a skinned mesh renderer drive its blend-shape weights through attributes named
// "blendShape." + the channel name (binding type 20 of class 137). The binding lives from the renderer class's
// initialisation to its cleanup.
#include <cstdint>
#include <string>

class Object;
struct CurveTarget;

void RegisterBlendshapePropertyBinding();
void CleanupBlendshapePropertyBinding();

// "m_BlendShapeWeights.Array.data[N]" on a renderer whose mesh has channel N: "blendShape." + its name; else
// empty (also for an index that is negative, not a number or does not fit).
std::string BlendShapeAttributeFromSerializedPath(Object& target, const std::string& path);
// "m_BlendShapeWeights.Array.data[" + the bound channel + "]".
std::string BlendShapeSerializedPathFromTarget(const CurveTarget& target);
