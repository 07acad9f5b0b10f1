#pragma once
// The sample level's drawn mesh: "Cube", the resources' cube mesh on a mesh filter and mesh renderer with a lit
// material of one colour, in front of "Main Camera".
#include <cstdint>
#include <vector>

class SerializedFileWriter;

namespace samplemesh
{
// The colour the material is stored with; the sample script gives the cube its own colour on its first update.
constexpr float kCubeColor[3] = {0.1f, 0.6f, 0.8f};
constexpr float kCubeDistance = 8.0f; // along the camera's view; the cube spans -1 to 1

// A material of the shader (in the file of that file ID, 0 this one) with only "_Color" set.
std::vector<uint8_t> ColorMaterialBody(const char* name, int32_t shaderPathID, const float color[3], int32_t shaderFileID = 0);
// A mesh filter holding the mesh (in the file of that file ID, 0 this one).
std::vector<uint8_t> MeshFilterBody(int32_t gameObject, int32_t mesh, int32_t meshFileID = 0);
// An unturned root transform at (x, y, z), scaled alike on every axis.
std::vector<uint8_t> ScaledTransformBody(int32_t gameObject, float x, float y, float z, float scale);
// Enabled, casting and receiving shadows, no lightmap, one material, not statically batched.
std::vector<uint8_t> ShadowedRendererBody(int32_t gameObject, int32_t material);

// Adds the material and the game object with its components from the local ID on (5 IDs), drawing the mesh and
// the shader of those local IDs.
void AddMeshObjects(SerializedFileWriter& file, int32_t firstID, int32_t meshPathID, int32_t shaderPathID);
} // namespace samplemesh
