#include "Runtime/Math/TransformPoints.h"

#include <cstring>

#include "Runtime/Math/Matrix4x4.h"

// Each element is read completely before its result is written, so in-place transforms are safe. The
// strided forms go through memcpy because the caller's stride need not keep floats aligned.
namespace
{
template <bool kWithTranslation>
inline void TransformOne(const float* m, const float* in, float* out)
{
    const float x = in[0], y = in[1], z = in[2];
    out[0] = m[0] * x + m[4] * y + m[8] * z + (kWithTranslation ? m[12] : 0.0F);
    out[1] = m[1] * x + m[5] * y + m[9] * z + (kWithTranslation ? m[13] : 0.0F);
    out[2] = m[2] * x + m[6] * y + m[10] * z + (kWithTranslation ? m[14] : 0.0F);
}

template <bool kWithTranslation>
void TransformPacked(const Matrix4x4f& matrix, const Vector3f* in, Vector3f* out, size_t count)
{
    float m[16];
    std::memcpy(m, matrix.m_Data, sizeof(m)); // a local copy: out cannot alias the matrix
    for (size_t i = 0; i < count; ++i)
        TransformOne<kWithTranslation>(m, in[i].GetPtr(), out[i].GetPtr());
}

template <bool kWithTranslation>
void TransformStrided(const Matrix4x4f& matrix, const void* in, size_t inStride, void* out, size_t outStride, size_t count)
{
    float m[16];
    std::memcpy(m, matrix.m_Data, sizeof(m));
    const unsigned char* source = static_cast<const unsigned char*>(in);
    unsigned char* destination = static_cast<unsigned char*>(out);
    for (size_t i = 0; i < count; ++i)
    {
        float point[3], result[3];
        std::memcpy(point, source, sizeof(point));
        TransformOne<kWithTranslation>(m, point, result);
        std::memcpy(destination, result, sizeof(result));
        source += inStride;
        destination += outStride;
    }
}
} // namespace

void TransformPoints(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, size_t count)
{
    TransformPacked<true>(m, in, out, count);
}

void TransformPointsStrided(const Matrix4x4f& m, const void* in, size_t inStride, void* out, size_t outStride, size_t count)
{
    TransformStrided<true>(m, in, inStride, out, outStride, count);
}

void TransformDirections(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, size_t count)
{
    TransformPacked<false>(m, in, out, count);
}

void TransformDirectionsStrided(const Matrix4x4f& m, const void* in, size_t inStride, void* out, size_t outStride, size_t count)
{
    TransformStrided<false>(m, in, inStride, out, outStride, count);
}
