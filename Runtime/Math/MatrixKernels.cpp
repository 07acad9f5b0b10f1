#include "Runtime/Math/MatrixKernels.h"

#include <cstring>
#include <emmintrin.h>

namespace
{
struct MatrixColumns
{
    __m128 c0, c1, c2, c3;
};

inline MatrixColumns LoadColumns(const float* m)
{
    return {_mm_loadu_ps(m), _mm_loadu_ps(m + 4), _mm_loadu_ps(m + 8), _mm_loadu_ps(m + 12)};
}

inline void StoreColumns(const MatrixColumns& m, float* out)
{
    _mm_storeu_ps(out, m.c0);
    _mm_storeu_ps(out + 4, m.c1);
    _mm_storeu_ps(out + 8, m.c2);
    _mm_storeu_ps(out + 12, m.c3);
}

// a x column: a.col0 * x + a.col1 * y + a.col2 * z + a.col3 * w, in that order.
inline __m128 MultiplyColumn(const MatrixColumns& a, __m128 column)
{
    __m128 r = _mm_mul_ps(a.c0, _mm_shuffle_ps(column, column, _MM_SHUFFLE(0, 0, 0, 0)));
    r = _mm_add_ps(r, _mm_mul_ps(a.c1, _mm_shuffle_ps(column, column, _MM_SHUFFLE(1, 1, 1, 1))));
    r = _mm_add_ps(r, _mm_mul_ps(a.c2, _mm_shuffle_ps(column, column, _MM_SHUFFLE(2, 2, 2, 2))));
    return _mm_add_ps(r, _mm_mul_ps(a.c3, _mm_shuffle_ps(column, column, _MM_SHUFFLE(3, 3, 3, 3))));
}

inline MatrixColumns Multiply(const MatrixColumns& a, const MatrixColumns& b)
{
    return {MultiplyColumn(a, b.c0), MultiplyColumn(a, b.c1), MultiplyColumn(a, b.c2), MultiplyColumn(a, b.c3)};
}
} // namespace

void CopyMatrix4x4(const float* source, float* destination) { memmove(destination, source, sizeof(float) * 16); }

void TransposeMatrix4x4(const float* source, float* destination)
{
    MatrixColumns m = LoadColumns(source);
    _MM_TRANSPOSE4_PS(m.c0, m.c1, m.c2, m.c3);
    StoreColumns(m, destination);
}

void MatrixMultiply4x4(const float* a, const float* b, float* out)
{
    StoreColumns(Multiply(LoadColumns(a), LoadColumns(b)), out);
}

void MatrixMultiplyArray4x4(const float* a, const float* b, float* out, int count)
{
    for (int i = 0; i < count; ++i)
        StoreColumns(Multiply(LoadColumns(a + i * 16), LoadColumns(b + i * 16)), out + i * 16);
}

void MatrixMultiplyArrayWithBase4x4(const float* base, const float* a, const float* b, float* out, int count)
{
    const MatrixColumns root = LoadColumns(base);
    // Pipelined: the next pair is loaded before this product is stored, which also makes out == a safe.
    MatrixColumns nextA = LoadColumns(a), nextB = LoadColumns(b);
    for (int i = 0; i < count; ++i)
    {
        const MatrixColumns currentA = nextA, currentB = nextB;
        if (i + 1 < count)
        {
            nextA = LoadColumns(a + (i + 1) * 16);
            nextB = LoadColumns(b + (i + 1) * 16);
        }
        StoreColumns(Multiply(Multiply(root, currentA), currentB), out + i * 16);
    }
}
