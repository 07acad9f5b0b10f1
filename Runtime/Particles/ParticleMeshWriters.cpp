// The vertex writers of mesh particles: the mesh's vertices placed by the particle's matrix, tinted by its colour.
#include "Runtime/Particles/ParticleMeshWriters.h"

#include <cstring>

#include "Runtime/Math/Vector3.h"

namespace
{
// Per 8-bit channel (c x (vc + 1)) >> 8.
uint32_t Tint(uint32_t color, const uint8_t* vertexColor)
{
    uint32_t result = 0;
    for (int k = 0; k < 4; ++k)
    {
        const uint32_t c = (color >> (8 * k)) & 0xFFu;
        result |= ((c * (uint32_t(vertexColor[k]) + 1u)) >> 8) << (8 * k);
    }
    return result;
}

Vector3f ReadVector3(const uint8_t* data, uint32_t stride, int32_t i)
{
    Vector3f v;
    std::memcpy(&v, data + size_t(stride) * size_t(i), sizeof(v));
    return v;
}

template <class T>
uint8_t* Put(uint8_t* out, const T& value)
{
    std::memcpy(out, &value, sizeof(T));
    return out + sizeof(T);
}

template <bool kNormals, bool kTangents>
uint8_t* WriteMeshVertices(const MeshParticleSource& source, uint32_t color, const Matrix4x4f& scaled,
                           const Matrix4x4f& rotation, uint8_t* out)
{
    for (int32_t i = 0; i < source.vertexCount; ++i)
    {
        out = Put(out, scaled.MultiplyPoint3(ReadVector3(source.positions, source.positionStride, i)));
        if constexpr (kNormals)
            out = Put(out, rotation.MultiplyVector3(ReadVector3(source.normals, source.normalStride, i)));
        out = Put(out, Tint(color, source.vertexColors + size_t(source.colorStride) * size_t(i)));
        std::memcpy(out, source.uvs + size_t(source.uvStride) * size_t(i), 2 * sizeof(float));
        out += 2 * sizeof(float);
        if constexpr (kTangents)
        {
            float tangent[4];
            std::memcpy(tangent, source.tangents + size_t(source.tangentStride) * size_t(i), sizeof(tangent));
            const Vector3f turned = rotation.MultiplyVector3(Vector3f(tangent[0], tangent[1], tangent[2]));
            out = Put(out, turned);
            out = Put(out, tangent[3]);
        }
    }
    return out;
}
} // namespace

uint8_t* WriteMeshParticlePositions(const MeshParticleSource& source, uint32_t color, const Matrix4x4f& scaled,
                                    const Matrix4x4f& rotation, uint8_t* out)
{
    return WriteMeshVertices<false, false>(source, color, scaled, rotation, out);
}

uint8_t* WriteMeshParticleNormals(const MeshParticleSource& source, uint32_t color, const Matrix4x4f& scaled,
                                  const Matrix4x4f& rotation, uint8_t* out)
{
    return WriteMeshVertices<true, false>(source, color, scaled, rotation, out);
}

uint8_t* WriteMeshParticleTangents(const MeshParticleSource& source, uint32_t color, const Matrix4x4f& scaled,
                                   const Matrix4x4f& rotation, uint8_t* out)
{
    return WriteMeshVertices<true, true>(source, color, scaled, rotation, out);
}
