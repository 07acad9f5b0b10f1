#pragma once
// Kernels over plain 4 x 4 float matrices (column-major, 16 floats, any alignment), four floats at a time. They
// allocate nothing and check nothing: the caller meets the preconditions.

// destination = source (64 bytes); the two may overlap.
void CopyMatrix4x4(const float* source, float* destination);
// destination = the transpose of source (how the devices upload matrices); the two may be the same matrix.
void TransposeMatrix4x4(const float* source, float* destination);
// out = a x b: column j = a.col0 * b.colj.x + a.col1 * b.colj.y + a.col2 * b.colj.z + a.col3 * b.colj.w; out
// may be a or b.
void MatrixMultiply4x4(const float* a, const float* b, float* out);
// out[i] = a[i] x b[i] for i < count (count >= 1); out[i] may be a[i] or b[i].
void MatrixMultiplyArray4x4(const float* a, const float* b, float* out, int count);
// out[i] = base x a[i] x b[i] for i < count (count >= 1), the skinning-matrix product (root, bone world matrices,
// bind poses). out may be the a array: a[i + 1] is loaded before out[i] is stored.
void MatrixMultiplyArrayWithBase4x4(const float* base, const float* a, const float* b, float* out, int count);
