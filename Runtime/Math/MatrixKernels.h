#pragma once
// Kernels over plain 4 x 4 float matrices (column-major, 16 floats), for code that keeps matrices as arrays.

// destination = source (64 bytes).
void CopyMatrix4x4(const float* source, float* destination);
// destination = the transpose of source; the two may be the same matrix.
void TransposeMatrix4x4(const float* source, float* destination);
// out = a x b, column-major; out may be a or b.
void MultiplyMatrix4x4(const float* a, const float* b, float* out);
