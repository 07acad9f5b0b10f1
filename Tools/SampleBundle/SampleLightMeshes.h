#pragma once
// The light volumes of the pre-pass among the built-in resources: a sphere of 20 faces and one of 80 (both
// enclosing the unit sphere, so a point light's range fits inside when scaled by it) and a pyramid from its apex at
// the origin to a square base at z = 1 of half width 1 (a spot light's cone scaled by its radius and range).
#include <string>

class SerializedFileWriter;

namespace samplelightmeshes
{
// The mesh-fixture texts, every triangle facing outwards.
std::string IcosahedronMeshText();
std::string IcosphereMeshText();
std::string PyramidMeshText();
// Adds "icosphere.fbx", "icosahedron.fbx" and "pyramid.fbx" at local IDs 10211, 10212 and 10213.
bool AddLightMeshes(SerializedFileWriter& file);
} // namespace samplelightmeshes
