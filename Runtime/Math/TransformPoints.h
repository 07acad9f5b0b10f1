#pragma once
// Batch transforms of point and direction arrays (skinning, physics and mesh code). Strides are in bytes;
// input and output may be separate arrays of any stride, or the same array with the same stride.
#include <cstddef>

struct Matrix4x4f;
struct Vector3f;

// out[i] = M x in[i] + translation.
void TransformPoints(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, size_t count);
void TransformPointsStrided(const Matrix4x4f& m, const void* in, size_t inStride, void* out, size_t outStride, size_t count);
// out[i] = the 3x3 block of M x in[i].
void TransformDirections(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, size_t count);
void TransformDirectionsStrided(const Matrix4x4f& m, const void* in, size_t inStride, void* out, size_t outStride, size_t count);
