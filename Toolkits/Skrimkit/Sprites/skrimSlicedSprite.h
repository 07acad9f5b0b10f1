#pragma once
// A quad sprite drawn as a nine-slice panel of any size in texture pixels: the corners keep their size, the
// edges stretch along one axis and the centre along both, on a fixed 4 x 4 grid of vertices.
#include "ScriptAPI/Math/Vector2.h"
#include "Toolkits/Skrimkit/Sprites/skrimBaseSprite.h"
#include "Toolkits/Skrimkit/Sprites/skrimSpriteMeshBuilder.h"

namespace Skrimkit
{
class skrimSlicedSprite : public skrimBaseSprite
{
    ORVEL_CLASS(skrimSlicedSprite)
public:
    ORVEL_DECLARE_FIELD_WITH(mesh, (.NotSerialized().Private()), managed::Ref<OrvelEngine::Mesh>);
    ORVEL_DECLARE_FIELD_WITH(meshUvs, (.NotSerialized().Private()), managed::Ref<managed::Array<OrvelEngine::Vector2>>);
    ORVEL_DECLARE_FIELD_WITH(meshPositions, (.NotSerialized().Private()), managed::Ref<managed::Array<OrvelEngine::Vector3>>);
    ORVEL_DECLARE_FIELD_WITH(meshColors, (.NotSerialized().Private()), managed::Ref<managed::Array<OrvelEngine::Color32>>);
    ORVEL_DECLARE_FIELD_WITH(meshNormals, (.NotSerialized().Private()), managed::Ref<managed::Array<OrvelEngine::Vector3>>);
    ORVEL_DECLARE_FIELD_WITH(meshTangents, (.NotSerialized().Private()), managed::Ref<managed::Array<OrvelEngine::Vector4>>);
    ORVEL_DECLARE_FIELD_WITH(meshIndices, (.NotSerialized().Private()), managed::Ref<managed::Array<int32_t>>);
    ORVEL_DECLARE_FIELD_WITH(dimensions, (.Private().template Attribute<OrvelEngine::SerializeField>()), OrvelEngine::Vector2);
    ORVEL_DECLARE_FIELD_WITH(anchor, (.Private().template Attribute<OrvelEngine::SerializeField>()), skrimSpriteAnchor);
    ORVEL_DECLARE_FIELD_WITH(borderOnly, (.Private().template Attribute<OrvelEngine::SerializeField>()), bool);
    ORVEL_DECLARE_FIELD_WITH(legacyScaleMode, (.Private().template Attribute<OrvelEngine::SerializeField>()), bool);
    ORVEL_DECLARE_FIELD(borderTop, float);
    ORVEL_DECLARE_FIELD(borderBottom, float);
    ORVEL_DECLARE_FIELD(borderLeft, float);
    ORVEL_DECLARE_FIELD(borderRight, float);
    ORVEL_DECLARE_FIELD_WITH(makeBoxCollider, (.Private().template Attribute<OrvelEngine::SerializeField>()), bool);
    ORVEL_DECLARE_FIELD_WITH(boxCentre, (.NotSerialized().Private()), OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD_WITH(boxExtents, (.NotSerialized().Private()), OrvelEngine::Vector3);

    void Ctor();

    ORVEL_DECLARE_METHOD(get_dimensions, OrvelEngine::Vector2());
    ORVEL_DECLARE_METHOD(set_dimensions, void(OrvelEngine::Vector2 value));
    ORVEL_DECLARE_METHOD(get_anchor, skrimSpriteAnchor());
    ORVEL_DECLARE_METHOD(set_anchor, void(skrimSpriteAnchor value));
    ORVEL_DECLARE_METHOD(get_BorderOnly, bool());
    ORVEL_DECLARE_METHOD(set_BorderOnly, void(bool value));
    ORVEL_DECLARE_METHOD(get_MakeBoxCollider, bool());
    ORVEL_DECLARE_METHOD(set_MakeBoxCollider, void(bool value));
    ORVEL_DECLARE_METHOD(SetBorder, void(float left, float bottom, float right, float top));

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
    void FillGeometry();
    void FillIndices();
    void FillColors();
    void ConvertLegacyScale();
};
} // namespace Skrimkit
