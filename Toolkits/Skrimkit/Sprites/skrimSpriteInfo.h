#pragma once
// One sprite of a collection: its ready-made mesh at scale 1, bounds, collider description and attach
// points, with the small records it holds. An empty name marks an empty slot.
#include <cstdint>

#include "Platform/Managed/Array.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Math/Bounds.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Math/Vector4.h"

namespace Skrimkit
{
// How the image lies in the atlas; both rotated values are a quarter turn.
enum class skrimSpriteFlip : int32_t
{
    None = 0,
    RotatedA = 1,
    RotatedB = 2,
};
ORVEL_DECLARE_ENUM(skrimSpriteFlip);

enum class skrimPhysicsKind : int32_t
{
    Physics3D = 0,
    Physics2D = 1,
};
ORVEL_DECLARE_ENUM(skrimPhysicsKind);

enum class skrimColliderKind : int32_t
{
    Unset = 0,
    ForceNone = 1,
    Box = 2,
    Mesh = 3,
};
ORVEL_DECLARE_ENUM(skrimColliderKind);

class skrimAttachPointInfo : public System::Object
{
    ORVEL_CLASS(skrimAttachPointInfo)
public:
    ORVEL_DECLARE_FIELD(name, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(position, OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD(angle, float);

    void Ctor();
    ORVEL_DECLARE_METHOD(CopyFrom, void(skrimAttachPointInfo* other));
    ORVEL_DECLARE_METHOD(CompareTo, bool(skrimAttachPointInfo* other));
};

class skrimColliderOutline : public System::Object
{
    ORVEL_CLASS(skrimColliderOutline)
public:
    ORVEL_DECLARE_FIELD(points, managed::Ref<managed::Array<OrvelEngine::Vector2>>);

    void Ctor();
};

// Stored auxiliary parameters; nothing in the system reads them.
class skrimSpriteParam : public System::Object
{
    ORVEL_CLASS(skrimSpriteParam)
public:
    ORVEL_DECLARE_FIELD(kind, int32_t);
    ORVEL_DECLARE_FIELD(value0, float);
    ORVEL_DECLARE_FIELD(value1, float);
    ORVEL_DECLARE_FIELD(value2, float);
    ORVEL_DECLARE_FIELD(value3, float);
    ORVEL_DECLARE_FIELD(name, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(vectors, managed::Ref<managed::Array<OrvelEngine::Vector3>>);
    ORVEL_DECLARE_FIELD(values, managed::Ref<managed::Array<float>>);

    void Ctor();
    void Ctor(int32_t paramKind, float a, float b, float c, float d);
    ORVEL_EXPOSE_CONSTRUCTOR(int32_t, float, float, float, float);
    ORVEL_DECLARE_METHOD(get_FirstValue, float());
    ORVEL_DECLARE_METHOD(get_FirstVector, OrvelEngine::Vector3());
};

class skrimSpriteInfo : public System::Object
{
    ORVEL_CLASS(skrimSpriteInfo)
public:
    ORVEL_DECLARE_FIELD(name, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(boundsData, managed::Ref<managed::Array<OrvelEngine::Vector3>>);
    ORVEL_DECLARE_FIELD(untrimmedBoundsData, managed::Ref<managed::Array<OrvelEngine::Vector3>>);
    ORVEL_DECLARE_FIELD(texelSize, OrvelEngine::Vector2);
    ORVEL_DECLARE_FIELD(positions, managed::Ref<managed::Array<OrvelEngine::Vector3>>);
    ORVEL_DECLARE_FIELD(normals, managed::Ref<managed::Array<OrvelEngine::Vector3>>);
    ORVEL_DECLARE_FIELD(tangents, managed::Ref<managed::Array<OrvelEngine::Vector4>>);
    ORVEL_DECLARE_FIELD(uvs, managed::Ref<managed::Array<OrvelEngine::Vector2>>);
    ORVEL_DECLARE_FIELD(indices, managed::Ref<managed::Array<int32_t>>);
    ORVEL_DECLARE_FIELD(material, managed::Ref<OrvelEngine::Material>);
    ORVEL_DECLARE_FIELD_WITH(materialInst, (.NotSerialized()), managed::Ref<OrvelEngine::Material>);
    ORVEL_DECLARE_FIELD(materialId, int32_t);
    // Build data, kept as stored and never read at run time.
    ORVEL_DECLARE_FIELD(sourceTextureName, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(extractRegion, bool);
    ORVEL_DECLARE_FIELD(regionX, int32_t);
    ORVEL_DECLARE_FIELD(regionY, int32_t);
    ORVEL_DECLARE_FIELD(regionW, int32_t);
    ORVEL_DECLARE_FIELD(regionH, int32_t);
    ORVEL_DECLARE_FIELD(flipMode, skrimSpriteFlip);
    ORVEL_DECLARE_FIELD(complexGeometry, bool);
    ORVEL_DECLARE_FIELD(physicsKind, skrimPhysicsKind);
    ORVEL_DECLARE_FIELD(colliderKind, skrimColliderKind);
    ORVEL_DECLARE_FIELD(params, managed::Ref<managed::Array<skrimSpriteParam>>);
    ORVEL_DECLARE_FIELD(colliderVertices, managed::Ref<managed::Array<OrvelEngine::Vector3>>);
    ORVEL_DECLARE_FIELD(colliderIndicesFront, managed::Ref<managed::Array<int32_t>>);
    ORVEL_DECLARE_FIELD(colliderIndicesBack, managed::Ref<managed::Array<int32_t>>);
    ORVEL_DECLARE_FIELD(colliderConvex, bool);
    ORVEL_DECLARE_FIELD(colliderSmoothSpheres, bool);
    ORVEL_DECLARE_FIELD(polygonOutlines, managed::Ref<managed::Array<skrimColliderOutline>>);
    ORVEL_DECLARE_FIELD(edgeOutlines, managed::Ref<managed::Array<skrimColliderOutline>>);
    ORVEL_DECLARE_FIELD(attachPoints, managed::Ref<managed::Array<skrimAttachPointInfo>>);

    void Ctor();
    ORVEL_DECLARE_METHOD(IsValid, bool());
    // Centre and size from the stored pairs.
    ORVEL_DECLARE_METHOD(GetBounds, OrvelEngine::Bounds());
    ORVEL_DECLARE_METHOD(GetUntrimmedBounds, OrvelEngine::Bounds());
};
} // namespace Skrimkit
