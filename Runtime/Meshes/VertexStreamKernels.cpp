#include "Runtime/Meshes/VertexStreamKernels.h"

#include <cstring>
#include <emmintrin.h>

namespace
{
struct StreamMatrix
{
    __m128 c0, c1, c2, c3;
};

inline StreamMatrix LoadStreamMatrix(const float* m)
{
    return {_mm_loadu_ps(m), _mm_loadu_ps(m + 4), _mm_loadu_ps(m + 8), _mm_loadu_ps(m + 12)};
}

inline __m128 LoadVector3(const uint8_t* p)
{
    float v[4] = {0, 0, 0, 0};
    memcpy(v, p, 12);
    return _mm_loadu_ps(v);
}

inline uint8_t* StoreVector3(uint8_t* p, __m128 v)
{
    float out[4];
    _mm_storeu_ps(out, v);
    memcpy(p, out, 12);
    return p + 12;
}

inline __m128 RotateVector(const StreamMatrix& m, __m128 v)
{
    __m128 r = _mm_mul_ps(m.c0, _mm_shuffle_ps(v, v, _MM_SHUFFLE(0, 0, 0, 0)));
    r = _mm_add_ps(r, _mm_mul_ps(m.c1, _mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 1, 1, 1))));
    return _mm_add_ps(r, _mm_mul_ps(m.c2, _mm_shuffle_ps(v, v, _MM_SHUFFLE(2, 2, 2, 2))));
}

inline __m128 TransformPosition(const StreamMatrix& m, __m128 p) { return _mm_add_ps(RotateVector(m, p), m.c3); }

template <int Group, int CopiedBytes>
void TransformStream(const uint8_t* position, const uint8_t* end, const uint8_t* copied, const float* matrix,
                     uint8_t* destination, uint32_t stride, const uint8_t* tangent)
{
    const StreamMatrix m = LoadStreamMatrix(matrix);
    uint8_t* out = destination;
    for (; position < end; position += stride)
    {
        out = StoreVector3(out, TransformPosition(m, LoadVector3(position)));
        if constexpr (Group >= 1)
            out = StoreVector3(out, RotateVector(m, LoadVector3(position + 12)));
        if constexpr (CopiedBytes > 0)
        {
            memcpy(out, copied, CopiedBytes);
            out += CopiedBytes;
            copied += stride;
        }
        if constexpr (Group == 2)
        {
            out = StoreVector3(out, RotateVector(m, LoadVector3(tangent)));
            memcpy(out, tangent + 12, 4);
            out += 4;
            tangent += stride;
        }
    }
}

template <int Normals, int Tangents>
void TransformQuads(const uint8_t* begin, const uint8_t* end, const float* matrix, uint8_t* destination,
                    uint32_t color)
{
    const StreamMatrix m = LoadStreamMatrix(matrix);
    const float normal[3] = {-matrix[8], -matrix[9], -matrix[10]};
    const float tangent[4] = {matrix[0], matrix[1], matrix[2], -1.0f};
    uint8_t* out = destination;
    for (const uint8_t* in = begin; in < end; in += 20)
    {
        out = StoreVector3(out, TransformPosition(m, LoadVector3(in)));
        if constexpr (Normals != 0)
        {
            memcpy(out, normal, 12);
            out += 12;
        }
        memcpy(out, &color, 4);
        memcpy(out + 4, in + 12, 8);
        out += 12;
        if constexpr (Tangents != 0)
        {
            memcpy(out, tangent, 16);
            out += 16;
        }
    }
}
} // namespace

const TransformVertexStreamKernel TransformVertexStreamKernels[3 * kTransformVertexStreamCopySizes] = {
    &TransformStream<0, 0>, &TransformStream<0, 4>,  &TransformStream<0, 8>,  &TransformStream<0, 12>,
    &TransformStream<0, 16>, &TransformStream<0, 20>, &TransformStream<1, 0>, &TransformStream<1, 4>,
    &TransformStream<1, 8>,  &TransformStream<1, 12>, &TransformStream<1, 16>, &TransformStream<1, 20>,
    &TransformStream<2, 0>,  &TransformStream<2, 4>,  &TransformStream<2, 8>,  &TransformStream<2, 12>,
    &TransformStream<2, 16>, &TransformStream<2, 20>,
};

void TransformQuadVertices(const uint8_t* begin, const uint8_t* end, const float* matrix, uint8_t* destination,
                           uint32_t color)
{
    TransformQuads<0, 0>(begin, end, matrix, destination, color);
}

void TransformQuadVerticesNormals(const uint8_t* begin, const uint8_t* end, const float* matrix,
                                  uint8_t* destination, uint32_t color)
{
    TransformQuads<1, 0>(begin, end, matrix, destination, color);
}

void TransformQuadVerticesNormalsTangents(const uint8_t* begin, const uint8_t* end, const float* matrix,
                                          uint8_t* destination, uint32_t color)
{
    TransformQuads<1, 1>(begin, end, matrix, destination, color);
}
