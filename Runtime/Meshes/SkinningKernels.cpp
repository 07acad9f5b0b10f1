#include "Runtime/Meshes/SkinningKernels.h"

#include <cstdint>
#include <cstring>
#include <emmintrin.h>

namespace
{
struct SkinMatrix
{
    __m128 c0, c1, c2, c3;
};

inline SkinMatrix LoadBone(const float* bones, uint32_t index)
{
    const float* m = bones + size_t(index) * 16;
    return {_mm_loadu_ps(m), _mm_loadu_ps(m + 4), _mm_loadu_ps(m + 8), _mm_loadu_ps(m + 12)};
}

inline void AddWeighted(SkinMatrix& sum, const SkinMatrix& m, float weight)
{
    const __m128 w = _mm_set1_ps(weight);
    sum.c0 = _mm_add_ps(sum.c0, _mm_mul_ps(m.c0, w));
    sum.c1 = _mm_add_ps(sum.c1, _mm_mul_ps(m.c1, w));
    sum.c2 = _mm_add_ps(sum.c2, _mm_mul_ps(m.c2, w));
    sum.c3 = _mm_add_ps(sum.c3, _mm_mul_ps(m.c3, w));
}

inline SkinMatrix Scaled(const SkinMatrix& m, float weight)
{
    const __m128 w = _mm_set1_ps(weight);
    return {_mm_mul_ps(m.c0, w), _mm_mul_ps(m.c1, w), _mm_mul_ps(m.c2, w), _mm_mul_ps(m.c3, w)};
}

// The blended matrix of one influence record.
template <int Bones>
inline SkinMatrix BlendBones(const float* bones, const uint8_t* record)
{
    if constexpr (Bones == 1)
    {
        uint32_t index;
        memcpy(&index, record, 4);
        return LoadBone(bones, index);
    }
    else
    {
        float weights[Bones];
        uint32_t indices[Bones];
        memcpy(weights, record, sizeof(weights));
        memcpy(indices, record + sizeof(weights), sizeof(indices));
        SkinMatrix sum = Scaled(LoadBone(bones, indices[0]), weights[0]);
        for (int b = 1; b < Bones; ++b)
            AddWeighted(sum, LoadBone(bones, indices[b]), weights[b]);
        return sum;
    }
}

inline __m128 Load3(const uint8_t* p)
{
    float v[4] = {0, 0, 0, 0};
    memcpy(v, p, 12);
    return _mm_loadu_ps(v);
}

inline void Store3(uint8_t* p, __m128 v)
{
    float out[4];
    _mm_storeu_ps(out, v);
    memcpy(p, out, 12);
}

// col0 * v.x + col1 * v.y + col2 * v.z
inline __m128 RotateBySkin(const SkinMatrix& m, __m128 v)
{
    __m128 r = _mm_mul_ps(m.c0, _mm_shuffle_ps(v, v, _MM_SHUFFLE(0, 0, 0, 0)));
    r = _mm_add_ps(r, _mm_mul_ps(m.c1, _mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 1, 1, 1))));
    return _mm_add_ps(r, _mm_mul_ps(m.c2, _mm_shuffle_ps(v, v, _MM_SHUFFLE(2, 2, 2, 2))));
}

template <int Bones, int Channels>
void SkinPacked(const float* bones, const void* begin, const void* end, const void* influences, void* output)
{
    constexpr size_t kVertexSize = Channels == 0 ? 12 : Channels == 1 ? 24 : 40;
    constexpr size_t kRecordSize = Bones == 1 ? 4 : Bones * 8;
    const uint8_t* in = static_cast<const uint8_t*>(begin);
    const uint8_t* const last = static_cast<const uint8_t*>(end);
    const uint8_t* record = static_cast<const uint8_t*>(influences);
    uint8_t* out = static_cast<uint8_t*>(output);
    for (; in < last; in += kVertexSize, out += kVertexSize, record += kRecordSize)
    {
        const SkinMatrix m = BlendBones<Bones>(bones, record);
        // Everything is read before anything is written, so output may be the input.
        const __m128 position = Load3(in);
        __m128 normal = _mm_setzero_ps(), tangent = _mm_setzero_ps();
        float tangentW = 0.0f;
        if constexpr (Channels >= 1)
            normal = Load3(in + 12);
        if constexpr (Channels == 2)
        {
            tangent = Load3(in + 24);
            memcpy(&tangentW, in + 36, 4);
        }
        Store3(out, _mm_add_ps(RotateBySkin(m, position), m.c3));
        if constexpr (Channels >= 1)
            Store3(out + 12, RotateBySkin(m, normal));
        if constexpr (Channels == 2)
        {
            Store3(out + 24, RotateBySkin(m, tangent));
            memcpy(out + 36, &tangentW, 4);
        }
    }
}
} // namespace

void SkinPacked1Bone(const float* bones, const void* begin, const void* end, const void* influences, void* output)
{
    SkinPacked<1, 0>(bones, begin, end, influences, output);
}
void SkinPackedNormals1Bone(const float* bones, const void* begin, const void* end, const void* influences, void* output)
{
    SkinPacked<1, 1>(bones, begin, end, influences, output);
}
void SkinPackedNormalsTangents1Bone(const float* bones, const void* begin, const void* end, const void* influences, void* output)
{
    SkinPacked<1, 2>(bones, begin, end, influences, output);
}
void SkinPacked2Bones(const float* bones, const void* begin, const void* end, const void* influences, void* output)
{
    SkinPacked<2, 0>(bones, begin, end, influences, output);
}
void SkinPackedNormals2Bones(const float* bones, const void* begin, const void* end, const void* influences, void* output)
{
    SkinPacked<2, 1>(bones, begin, end, influences, output);
}
void SkinPackedNormalsTangents2Bones(const float* bones, const void* begin, const void* end, const void* influences, void* output)
{
    SkinPacked<2, 2>(bones, begin, end, influences, output);
}
void SkinPacked4Bones(const float* bones, const void* begin, const void* end, const void* influences, void* output)
{
    SkinPacked<4, 0>(bones, begin, end, influences, output);
}
void SkinPackedNormals4Bones(const float* bones, const void* begin, const void* end, const void* influences, void* output)
{
    SkinPacked<4, 1>(bones, begin, end, influences, output);
}
void SkinPackedNormalsTangents4Bones(const float* bones, const void* begin, const void* end, const void* influences, void* output)
{
    SkinPacked<4, 2>(bones, begin, end, influences, output);
}

PackedSkinningKernel GetPackedSkinningKernel(int bonesPerVertex, int channels)
{
    static const PackedSkinningKernel kKernels[3][3] = {
        {&SkinPacked1Bone, &SkinPackedNormals1Bone, &SkinPackedNormalsTangents1Bone},
        {&SkinPacked2Bones, &SkinPackedNormals2Bones, &SkinPackedNormalsTangents2Bones},
        {&SkinPacked4Bones, &SkinPackedNormals4Bones, &SkinPackedNormalsTangents4Bones}};
    const int row = bonesPerVertex == 1 ? 0 : bonesPerVertex == 2 ? 1 : bonesPerVertex == 4 ? 2 : -1;
    if (row < 0 || channels < 0 || channels > 2)
        return nullptr;
    return kKernels[row][channels];
}
