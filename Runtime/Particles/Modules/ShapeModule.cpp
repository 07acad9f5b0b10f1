#include "Runtime/Particles/Modules/ShapeModule.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleSystemState.h"

namespace
{
constexpr float kShapeTwoPi = 6.2831855f;
constexpr float kShapePi = 3.1415927f;
constexpr float kShapeMinLength = 1e-5f;
constexpr double kShapeMinAxisSqr = 0.01;

float ShapeRandom(Rand& random) { return Rand::ToFloat(random.Get()); }

// Written as the angle has always been drawn: 0 at r = 1, a full turn at r = 0.
float ShapeRandomAngle(Rand& random)
{
    const float r = ShapeRandom(random);
    return 0.0f * r + (1.0f - r) * kShapeTwoPi;
}

float ShapeRandomDiscRadius(Rand& random) { return std::sqrt(1.0f - ShapeRandom(random)); }

Vector3f ShapeSpherePoint(Rand& random)
{
    const float z = 1.0f - 2.0f * ShapeRandom(random);
    const float phi = ShapeRandomAngle(random);
    const float ring = std::sqrt(std::max(1.0f - z * z, 0.0f));
    return Vector3f(ring * std::cos(phi), ring * std::sin(phi), z);
}

struct ShapeSample
{
    Vector3f position;
    Vector3f direction;
};

// The volume and surface cones: a drawn distance up to the length along the particle's cone line.
void ShapeAlongConeLine(Rand& random, ShapeSample& sample, float length)
{
    const float k = ShapeRandom(random);
    const float d = Magnitude(sample.direction);
    if (d > kShapeMinLength)
        sample.position += sample.direction * (length * k / d);
}

// A random direction that stays inside the cone.
Vector3f ShapeConeRandomDirection(Rand& random, float sA, float cA)
{
    const float phi = ShapeRandomAngle(random);
    const float rho = ShapeRandomDiscRadius(random);
    return Vector3f(sA * rho * std::cos(phi), sA * rho * std::sin(phi), cA);
}
} // namespace

void ShapeModule::Start(const ParticleSystemSettings& /*settings*/, const ParticleSystemState& state,
                        ParticleBuffer& buffer, const Matrix4x4f& emitter, size_t first, float /*t*/)
{
    const size_t count = buffer.GetParticleCount();
    const float r = radius;
    const float h = length;
    const float a = angle / 360.0f * 2.0f * kShapePi;
    const float sA = std::sin(a), cA = std::cos(a);
    const Vector3f half(boxX * 0.5f, boxY * 0.5f, boxZ * 0.5f);
    const Vector3f origin = emitter.GetPosition();
    Rand random = m_Random;
    for (size_t i = first; i < count; ++i)
    {
        ShapeSample sample{Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 1.0f)};
        // The cones draw their own random direction inside the cone; the others take one on the sphere below.
        bool sampleDirection = randomDirection;
        switch (type)
        {
        case kShapeSphere:
        case kShapeHemisphere:
        {
            const float z = 1.0f - 2.0f * ShapeRandom(random);
            const float phi = ShapeRandomAngle(random);
            const float v = std::cbrt(ShapeRandom(random));
            const float ring = std::sqrt(std::max(1.0f - z * z, 0.0f));
            sample.position = Vector3f(ring * std::cos(phi) * v, ring * std::sin(phi) * v, v * z) * r;
            if (type == kShapeHemisphere)
                sample.position.z = std::fabs(sample.position.z);
            sample.direction = sample.position;
            break;
        }
        case kShapeSphereSurface:
        case kShapeHemisphereSurface:
            sample.position = ShapeSpherePoint(random) * r;
            if (type == kShapeHemisphereSurface)
                sample.position.z = std::fabs(sample.position.z);
            sample.direction = sample.position;
            break;
        case kShapeConeBase:
        case kShapeConeVolume:
        {
            const float phi = ShapeRandomAngle(random);
            const float rho = ShapeRandomDiscRadius(random);
            const float c = std::cos(phi), s = std::sin(phi);
            sample.position = Vector3f(r * rho * c, r * rho * s, 0.0f);
            sample.direction = Vector3f(sA * rho * c, sA * rho * s, cA);
            if (type == kShapeConeVolume)
                ShapeAlongConeLine(random, sample, h);
            else if (randomDirection)
            {
                sample.direction = ShapeConeRandomDirection(random, sA, cA);
                sampleDirection = false;
            }
            break;
        }
        case kShapeBox:
        {
            const float rx = ShapeRandom(random);
            const float ry = ShapeRandom(random);
            const float rz = ShapeRandom(random);
            sample.position = Vector3f(half.x * (1.0f - rx) - half.x * rx, half.y * (1.0f - ry) - half.y * ry,
                                       half.z * (1.0f - rz) - half.z * rz);
            break;
        }
        case kShapeConeBaseRim:
        case kShapeConeSurface:
        {
            const float phi = ShapeRandomAngle(random);
            float c = std::cos(phi), s = std::sin(phi);
            const float l = std::sqrt(c * c + s * s);
            if (l > kShapeMinLength)
                c /= l, s /= l;
            else
                c = s = 0.0f;
            sample.position = Vector3f(r * c, r * s, 0.0f);
            sample.direction = Vector3f(sA * c, sA * s, cA);
            if (type == kShapeConeSurface)
                ShapeAlongConeLine(random, sample, h);
            else if (randomDirection)
            {
                sample.direction = ShapeConeRandomDirection(random, sA, cA);
                sampleDirection = false;
            }
            break;
        }
        case kShapeMesh:
        {
            ColorRGBA32 tint;
            if (SampleMesh(random, sample.position, sample.direction, tint))
            {
                ColorRGBA32& c = buffer.color[i];
                c = ColorRGBA32(uint8_t((c.r * (tint.r + 1)) >> 8), uint8_t((c.g * (tint.g + 1)) >> 8),
                                uint8_t((c.b * (tint.b + 1)) >> 8), uint8_t((c.a * (tint.a + 1)) >> 8));
            }
            break;
        }
        default: break;
        }
        // The sample step.
        if (sampleDirection)
            sample.direction = ShapeSpherePoint(random);
        const float d = Magnitude(sample.direction);
        sample.direction = d > kShapeMinLength ? sample.direction / d : Vector3f(0.0f, 0.0f, 0.0f);
        const Vector3f p(sample.position.x * state.emitterScale.x, sample.position.y * state.emitterScale.y,
                         sample.position.z * state.emitterScale.z);
        const Vector3f offset = emitter.MultiplyPoint3(p) - origin;
        buffer.position[i] += offset;
        const float speed = Magnitude(buffer.velocity[i]);
        buffer.velocity[i] = emitter.MultiplyVector3(sample.direction * speed);
        if (buffer.UsesAxisOfRotation())
        {
            Vector3f axis(-sample.direction.y, sample.direction.x, 0.0f);
            if (double(SqrMagnitude(axis)) <= kShapeMinAxisSqr)
                axis = Vector3f(-offset.y, offset.x, 0.0f);
            if (double(SqrMagnitude(axis)) <= kShapeMinAxisSqr)
                axis = Vector3f(0.0f, 1.0f, 0.0f);
            buffer.axisOfRotation[i] = axis / Magnitude(axis);
        }
    }
    m_Random = random;
}

void ShapeModule::CalculateProceduralBounds(MinMaxBox& bounds, const Vector3f& emitterScale, float nearDistance,
                                            float farDistance) const
{
    const float r = radius;
    const float a = angle / 360.0f * 2.0f * kShapePi;
    const float sA = std::sin(a), cA = std::cos(a);
    Vector3f lo3, hi3;
    switch (type)
    {
    case kShapeHemisphere:
    case kShapeHemisphereSurface: lo3 = Vector3f(-r, -r, 0.0f); hi3 = Vector3f(r, r, r); break;
    case kShapeConeBase:
    case kShapeConeBaseRim: lo3 = Vector3f(-r, -r, 0.0f); hi3 = Vector3f(r, r, 0.0f); break;
    case kShapeBox:
        hi3 = Vector3f(boxX * 0.5f, boxY * 0.5f, boxZ * 0.5f);
        lo3 = hi3 * -1.0f;
        break;
    case kShapeMesh:
        if (m_MeshObject != nullptr)
        {
            const AABB& local = m_MeshObject->GetBounds();
            lo3 = local.GetCenter() - local.GetExtent();
            hi3 = local.GetCenter() + local.GetExtent();
        }
        else
            lo3 = hi3 = Vector3f(0.0f, 0.0f, 0.0f);
        break;
    case kShapeConeVolume:
    case kShapeConeSurface:
    {
        const float wide = r + length * sA;
        lo3 = Vector3f(-wide, -wide, 0.0f);
        hi3 = Vector3f(wide, wide, length * cA);
        break;
    }
    default: lo3 = Vector3f(-r, -r, -r); hi3 = Vector3f(r, r, r); break;
    }
    for (int axis = 0; axis < 3; ++axis)
    {
        lo3[axis] *= emitterScale[axis];
        hi3[axis] *= emitterScale[axis];
    }
    float lo = -1.0f, hi = 1.0f, zlo = -1.0f, zhi = 1.0f;
    float na = nearDistance, fb = farDistance;
    const bool cone = type == kShapeConeBase || type == kShapeConeBaseRim || type == kShapeConeVolume ||
                      type == kShapeConeSurface;
    if (randomDirection)
    {
        if (type == kShapeConeBase || type == kShapeConeBaseRim)
            lo = -sA, hi = sA, zlo = 0.0f, zhi = 1.0f;
        else
            na = std::fabs(na), fb = std::fabs(fb);
    }
    else if (type == kShapeHemisphere || type == kShapeHemisphereSurface)
        zlo = 0.0f;
    else if (type == kShapeBox)
        lo = hi = 0.0f, zlo = 0.0f, zhi = 1.0f;
    else if (cone)
        lo = -sA, hi = sA, zlo = 0.0f, zhi = 1.0f;
    Vector3f& mn = bounds.m_Min;
    Vector3f& mx = bounds.m_Max;
    for (int axis = 0; axis < 2; ++axis)
    {
        const float low = std::min(bounds.m_Min[axis], lo3[axis]);
        const float high = std::max(bounds.m_Max[axis], hi3[axis]);
        mn[axis] = std::min({na * hi, na * lo, low + fb * lo, low});
        mx[axis] = std::max({high, high + fb * hi, na * hi, na * lo});
    }
    const float low = std::min(bounds.m_Min.z, lo3.z);
    const float high = std::max(bounds.m_Max.z, hi3.z);
    mn.z = std::min({na * zhi, na * zlo, low + fb * zlo, low});
    mx.z = std::max({high, high + fb * zhi, na * zhi, na * zlo});
}
