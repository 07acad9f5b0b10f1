#pragma once
// Drawing a mesh's submesh straight through its device buffer, without a renderer.
#include <cstdint>

class Mesh;
class VBO;
struct VertexChannelBinding;

// Draws one submesh (the index clamped to the last one) from the buffer; a mesh without submeshes draws
// nothing.
void DrawSubMeshFromBuffer(VBO& buffer, const Mesh& mesh, const VertexChannelBinding& channels, int32_t subMeshIndex);
// Gets the mesh's buffer for the binding's channels and draws the submesh; nothing without a buffer.
void DrawMeshRaw(const VertexChannelBinding& channels, Mesh& mesh, int32_t subMeshIndex);
