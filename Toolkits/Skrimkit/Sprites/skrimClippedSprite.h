#pragma once
// Shows a rectangle of a quad sprite given as fractions of its untrimmed image (a bar filling from the left),
// on a four-vertex mesh of its own, and can keep a box collider fitted to the visible part.
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Math/Vector2.h"
#include "Toolkits/Skrimkit/Sprites/skrimBaseSprite.h"

namespace Skrimkit
{
class skrimClippedSprite : public skrimBaseSprite
{
    ORVEL_CLASS(skrimClippedSprite)
public:
    ORVEL_DECLARE_FIELD_WITH(mesh, (.NotSerialized().Private()), managed::Ref<OrvelEngine::Mesh>);
    ORVEL_DECLARE_FIELD_WITH(meshUvs, (.NotSerialized().Private()), managed::Ref<managed::Array<OrvelEngine::Vector2>>);
    ORVEL_DECLARE_FIELD_WITH(meshPositions, (.NotSerialized().Private()), managed::Ref<managed::Array<OrvelEngine::Vector3>>);
    ORVEL_DECLARE_FIELD_WITH(meshColors, (.NotSerialized().Private()), managed::Ref<managed::Array<OrvelEngine::Color32>>);
    ORVEL_DECLARE_FIELD_WITH(meshNormals, (.NotSerialized().Private()), managed::Ref<managed::Array<OrvelEngine::Vector3>>);
    ORVEL_DECLARE_FIELD_WITH(meshTangents, (.NotSerialized().Private()), managed::Ref<managed::Array<OrvelEngine::Vector4>>);
    ORVEL_DECLARE_FIELD_WITH(clipBottomLeft, (.Private().template Attribute<OrvelEngine::SerializeField>()), OrvelEngine::Vector2);
    ORVEL_DECLARE_FIELD_WITH(clipTopRight, (.Private().template Attribute<OrvelEngine::SerializeField>()), OrvelEngine::Vector2);
    ORVEL_DECLARE_FIELD_WITH(clipRectCache, (.NotSerialized().Private()), OrvelEngine::Rect);
    ORVEL_DECLARE_FIELD_WITH(createBoxCollider, (.Private().template Attribute<OrvelEngine::SerializeField>()), bool);
    ORVEL_DECLARE_FIELD_WITH(boxCenter, (.NotSerialized().Private()), OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD_WITH(boxExtents, (.NotSerialized().Private()), OrvelEngine::Vector3);

    void Ctor();

    ORVEL_DECLARE_METHOD(get_ClipRect, OrvelEngine::Rect());
    ORVEL_DECLARE_METHOD(set_ClipRect, void(OrvelEngine::Rect value));
    ORVEL_DECLARE_METHOD(get_clipBottomLeft, OrvelEngine::Vector2());
    ORVEL_DECLARE_METHOD(set_clipBottomLeft, void(OrvelEngine::Vector2 value));
    ORVEL_DECLARE_METHOD(get_clipTopRight, OrvelEngine::Vector2());
    ORVEL_DECLARE_METHOD(set_clipTopRight, void(OrvelEngine::Vector2 value));
    ORVEL_DECLARE_METHOD(get_CreateBoxCollider, bool());
    ORVEL_DECLARE_METHOD(set_CreateBoxCollider, void(bool value));

    ORVEL_DECLARE_METHOD(Awake, void());
    ORVEL_DECLARE_METHOD(OnDestroy, void());
    ORVEL_OVERRIDE(Build, void());
    ORVEL_OVERRIDE(UpdateGeometry, void());
    ORVEL_OVERRIDE(UpdateVertices, void());
    ORVEL_OVERRIDE(UpdateColors, void());
    ORVEL_OVERRIDE(UpdateCollider, void());
    ORVEL_OVERRIDE(SetupCollider, void());
    ORVEL_OVERRIDE(ApplyMaterial, void());
    ORVEL_OVERRIDE(VertexCount, int32_t());
    ORVEL_OVERRIDE(ReshapeBounds, void(OrvelEngine::Vector3 dMin, OrvelEngine::Vector3 dMax));

private:
    void SetGeometry();
    void SetColors();
};
} // namespace Skrimkit
