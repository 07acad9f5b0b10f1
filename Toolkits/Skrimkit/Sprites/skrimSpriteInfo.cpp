#include "Toolkits/Skrimkit/Sprites/skrimSpriteInfo.h"

namespace Skrimkit
{
using managed::Array;
using managed::Ref;
using namespace managed::literals;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;
using OrvelEngine::Vector4;

ORVEL_DEFINE_ENUM(skrimSpriteFlip, "Assembly-CSharp-firstpass.dll", "", "skrimSpriteFlip");
ORVEL_DEFINE_ENUM(skrimPhysicsKind, "Assembly-CSharp-firstpass.dll", "", "skrimPhysicsKind");
ORVEL_DEFINE_ENUM(skrimColliderKind, "Assembly-CSharp-firstpass.dll", "", "skrimColliderKind");

ORVEL_DEFINE_CLASS(skrimAttachPointInfo, System::Object, "Assembly-CSharp-firstpass.dll", "", "skrimAttachPointInfo")
{
    c.Serializable();
}

void skrimAttachPointInfo::Ctor()
{
    name = ""_s;
}

void skrimAttachPointInfo::CopyFrom(skrimAttachPointInfo* other)
{
    managed::NullCheck(other);
    name = other->name;
    position = other->position;
    angle = other->angle;
}

bool skrimAttachPointInfo::CompareTo(skrimAttachPointInfo* other)
{
    managed::NullCheck(other);
    return System::String::Equals(name.Get(), other->name.Get()) && position == other->position && angle == other->angle;
}

ORVEL_DEFINE_CLASS(skrimColliderOutline, System::Object, "Assembly-CSharp-firstpass.dll", "", "skrimColliderOutline")
{
    c.Serializable();
}

void skrimColliderOutline::Ctor()
{
    points = Array<Vector2>::New(0);
}

ORVEL_DEFINE_CLASS(skrimSpriteParam, System::Object, "Assembly-CSharp-firstpass.dll", "", "skrimSpriteParam")
{
    c.Serializable();
}

void skrimSpriteParam::Ctor()
{
    name = ""_s;
    vectors = Array<Vector3>::New(0);
    values = Array<float>::New(0);
}

void skrimSpriteParam::Ctor(int32_t paramKind, float a, float b, float c, float d)
{
    Ctor();
    kind = paramKind;
    value0 = a;
    value1 = b;
    value2 = c;
    value3 = d;
}

float skrimSpriteParam::get_FirstValue()
{
    return kind == 1 ? (*values)[0] : 0.0f;
}

Vector3 skrimSpriteParam::get_FirstVector()
{
    return kind == 0 ? (*vectors)[0] : Vector3::get_zero();
}

ORVEL_DEFINE_CLASS(skrimSpriteInfo, System::Object, "Assembly-CSharp-firstpass.dll", "", "skrimSpriteInfo")
{
    c.Serializable();
}

void skrimSpriteInfo::Ctor()
{
    name = ""_s;
    boundsData = Array<Vector3>::New(2);
    untrimmedBoundsData = Array<Vector3>::New(2);
    positions = Array<Vector3>::New(0);
    normals = Array<Vector3>::New(0);
    tangents = Array<Vector4>::New(0);
    uvs = Array<Vector2>::New(0);
    indices = Array<int32_t>::New(6);
    const int32_t quad[6] = {0, 3, 1, 2, 3, 0};
    for (int32_t i = 0; i < 6; ++i)
        (*indices)[i] = quad[i];
    sourceTextureName = ""_s;
    params = Array<skrimSpriteParam>::New(0);
    colliderVertices = Array<Vector3>::New(0);
    colliderIndicesFront = Array<int32_t>::New(0);
    colliderIndicesBack = Array<int32_t>::New(0);
    polygonOutlines = Array<skrimColliderOutline>::New(0);
    edgeOutlines = Array<skrimColliderOutline>::New(0);
    attachPoints = Array<skrimAttachPointInfo>::New(0);
}

bool skrimSpriteInfo::IsValid()
{
    return name->get_Length() != 0;
}

OrvelEngine::Bounds skrimSpriteInfo::GetBounds()
{
    return OrvelEngine::Bounds((*boundsData)[0], (*boundsData)[1]);
}

OrvelEngine::Bounds skrimSpriteInfo::GetUntrimmedBounds()
{
    return OrvelEngine::Bounds((*untrimmedBoundsData)[0], (*untrimmedBoundsData)[1]);
}
} // namespace Skrimkit
