#include "Platform/Physics/PhysicsSDK.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cmath>

#include "Platform/Physics/PhysicsScene.h"
#include "Platform/Physics/WheelShape.h"

namespace physics
{
namespace
{
SDK* s_SDK = nullptr;
// Bullet's allocation hooks are process-wide and blocks must be freed by the allocator that made them, so
// the first allocator given stays in place for the rest of the process.
Allocator* s_Allocator = nullptr;

void* BulletAlloc(size_t size) { return s_Allocator->malloc(size); }
void* BulletAllocAligned(size_t size, int alignment)
{
    // Every block of the allocator is 16-byte aligned; Bullet never asks for more.
    (void)alignment;
    return s_Allocator->malloc(size);
}
void BulletFree(void* memory)
{
    if (memory != nullptr)
        s_Allocator->free(memory);
}
} // namespace

bool IsFinite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool IsFinite(const Quat& q)
{
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
bool IsFinite(const Pose& pose) { return IsFinite(pose.p) && IsFinite(pose.q); }

bool ShapeDesc::IsValid() const
{
    if (!IsFinite(localPose) || group >= kGroupCount)
        return false;
    const float length2 = localPose.q.x * localPose.q.x + localPose.q.y * localPose.q.y +
                          localPose.q.z * localPose.q.z + localPose.q.w * localPose.q.w;
    if (std::fabs(length2 - 1.0f) > 1e-3f)
        return false;
    switch (type)
    {
    case kBoxShape:
        return IsFinite(dimensions) && dimensions.x >= 0.0f && dimensions.y >= 0.0f && dimensions.z >= 0.0f;
    case kCapsuleShape:
        return std::isfinite(radius) && std::isfinite(height) && radius > 0.0f && height >= 0.0f;
    case kSphereShape:
        return std::isfinite(radius) && radius > 0.0f;
    case kConvexShape:
        return convexMesh != nullptr;
    case kTriangleMeshShape:
        return triangleMesh != nullptr;
    case kWheelShape:
        return std::isfinite(radius) && radius > 0.0f && wheel != nullptr && wheel->isValid();
    case kHeightFieldShape:
        return heightField != nullptr && std::isfinite(heightScale) && heightScale != 0.0f &&
               std::isfinite(rowScale) && rowScale > 0.0f && std::isfinite(columnScale) && columnScale > 0.0f;
    }
    return false;
}

bool BodyDesc::IsValid() const
{
    auto nonNegative = [](float value) { return std::isfinite(value) && value >= 0.0f; };
    return nonNegative(mass) && nonNegative(massSpaceInertia.x) && nonNegative(massSpaceInertia.y) &&
           nonNegative(massSpaceInertia.z) && nonNegative(linearDamping) && nonNegative(angularDamping) &&
           IsFinite(linearVelocity) && IsFinite(angularVelocity);
}

bool MaterialDesc::IsValid() const
{
    auto nonNegative = [](float value) { return std::isfinite(value) && value >= 0.0f; };
    return nonNegative(dynamicFriction) && nonNegative(staticFriction) && nonNegative(dynamicFrictionV) &&
           nonNegative(staticFrictionV) && std::isfinite(restitution) && restitution >= 0.0f && restitution <= 1.0f &&
           IsFinite(dirOfAnisotropy) && frictionCombineMode >= 0 && frictionCombineMode <= 3 &&
           restitutionCombineMode >= 0 && restitutionCombineMode <= 3;
}

SDK::SDK(Allocator* allocator, OutputStream* stream) : m_Allocator(allocator), m_Stream(stream), m_SceneCount(0)
{
    for (float& parameter : m_Parameters)
        parameter = 0.0f;
    m_Parameters[kSkinWidth] = 0.025f;
    m_Parameters[kDefaultSleepLinVelSquared] = 0.15f * 0.15f;
    m_Parameters[kDefaultSleepAngVelSquared] = 0.14f * 0.14f;
    m_Parameters[kBounceThreshold] = -2.0f;
    m_Parameters[kMaxAngularVelocity] = 7.0f;
}

SDK* SDK::Create(Allocator* allocator, OutputStream* stream)
{
    if (s_SDK != nullptr || allocator == nullptr)
    {
        if (stream != nullptr)
            stream->reportError(kInvalidOperation, "The physics SDK cannot be created twice or without an allocator",
                                "", 0);
        return nullptr;
    }
    if (s_Allocator == nullptr)
    {
        s_Allocator = allocator;
        btAlignedAllocSetCustom(&BulletAlloc, &BulletFree);
        btAlignedAllocSetCustomAligned(&BulletAllocAligned, &BulletFree);
    }
    void* memory = allocator->malloc(sizeof(SDK));
    if (memory == nullptr)
        return nullptr;
    s_SDK = new (memory) SDK(allocator, stream);
    return s_SDK;
}

SDK* SDK::Get() { return s_SDK; }

void SDK::release()
{
    ReleaseAllClothMeshes();
    ReleaseAllMeshes();
    Allocator* allocator = m_Allocator;
    if (s_SDK == this)
        s_SDK = nullptr;
    this->~SDK();
    allocator->free(this);
}

bool SDK::setParameter(int32_t parameter, float value)
{
    if (parameter < 0 || parameter >= kParameterCount || !std::isfinite(value))
    {
        reportError(kInvalidParameter, "SDK parameter out of range or not finite");
        return false;
    }
    m_Parameters[parameter] = value;
    return true;
}

float SDK::getParameter(int32_t parameter) const
{
    return parameter >= 0 && parameter < kParameterCount ? m_Parameters[parameter] : 0.0f;
}

Scene* SDK::createScene(const SceneDesc& desc)
{
    if (!IsFinite(desc.gravity))
    {
        reportError(kInvalidParameter, "Scene description with a non-finite gravity");
        return nullptr;
    }
    m_SceneCount++;
    return New<Scene>(*this, desc);
}

void SDK::releaseScene(Scene& scene)
{
    m_SceneCount--;
    Delete(&scene);
}

CCDSkeleton* SDK::createCCDSkeleton(const float* vertices, int32_t vertexCount, const uint32_t* triangles,
                                    int32_t triangleCount)
{
    if (vertices == nullptr || triangles == nullptr || vertexCount <= 0 || triangleCount <= 0)
        return nullptr;
    Vec3 min{vertices[0], vertices[1], vertices[2]};
    Vec3 max = min;
    for (int32_t i = 0; i < vertexCount; i++)
    {
        const float* v = vertices + 3 * i;
        if (!std::isfinite(v[0]) || !std::isfinite(v[1]) || !std::isfinite(v[2]))
            return nullptr;
        min = Vec3{std::fmin(min.x, v[0]), std::fmin(min.y, v[1]), std::fmin(min.z, v[2])};
        max = Vec3{std::fmax(max.x, v[0]), std::fmax(max.y, v[1]), std::fmax(max.z, v[2])};
    }
    for (int32_t i = 0; i < 3 * triangleCount; i++)
        if (triangles[i] >= static_cast<uint32_t>(vertexCount))
            return nullptr;
    CCDSkeleton* skeleton = New<CCDSkeleton>();
    skeleton->m_VertexCount = vertexCount;
    skeleton->m_SweptSphereRadius =
        0.5f * std::fmin(max.x - min.x, std::fmin(max.y - min.y, max.z - min.z));
    return skeleton;
}

void SDK::releaseCCDSkeleton(CCDSkeleton& skeleton) { Delete(&skeleton); }

void SDK::reportError(int32_t code, const char* message)
{
    if (m_Stream != nullptr)
        m_Stream->reportError(code, message, "", 0);
}

void* Allocate(size_t size) { return s_Allocator->malloc(size); }
void Free(void* memory)
{
    if (memory != nullptr)
        s_Allocator->free(memory);
}
} // namespace physics
