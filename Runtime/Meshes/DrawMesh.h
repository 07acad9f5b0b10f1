#pragma once
// Drawing a mesh with an object matrix of the caller's, through the current camera's view; the device's view
// and world matrices are as before afterwards.
#include <cstdint>

class Mesh;
struct Matrix4x4f;
struct Vector3f;
struct Quaternionf;
struct VertexChannelBinding;

// subMeshIndex -1 draws every submesh in order; transformFlags are the transform kind bits of the matrix.
void DrawMeshWithMatrix(const VertexChannelBinding& channels, Mesh& mesh, const Matrix4x4f& matrix,
                        int32_t subMeshIndex, int32_t transformFlags);
// The matrix taken as uniformly scaled (transform kind 1).
void DrawMeshWithMatrixFlagged(const VertexChannelBinding& channels, Mesh& mesh, const Matrix4x4f& matrix,
                               int32_t subMeshIndex);
// The matrix of a rotation and a position, without scale.
void DrawMeshAtPose(const VertexChannelBinding& channels, Mesh& mesh, const Vector3f& position,
                    const Quaternionf& rotation, int32_t subMeshIndex);
