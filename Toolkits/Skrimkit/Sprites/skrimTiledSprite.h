#pragma once
// Fills a rectangle of a chosen size in texture pixels with copies of one sprite, the last row and column cut
// to fit, anchored at one of nine points; can size a box collider to the rectangle.
#include "ScriptAPI/Math/Vector2.h"
#include "Toolkits/Skrimkit/Sprites/skrimBaseSprite.h"
#include "Toolkits/Skrimkit/Sprites/skrimSpriteMeshBuilder.h"

namespace Skrimkit
{
class skrimTiledSprite : public skrimBaseSprite
{
    ORVEL_CLASS(skrimTiledSprite)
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
    ORVEL_DECLARE_FIELD_WITH(createBoxCollider, (.Private().template Attribute<OrvelEngine::SerializeField>()), bool);
    ORVEL_DECLARE_FIELD_WITH(boundsCenter, (.NotSerialized().Private()), OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD_WITH(boundsExtents, (.NotSerialized().Private()), OrvelEngine::Vector3);

    void Ctor();

    ORVEL_DECLARE_METHOD(get_Dimensions, OrvelEngine::Vector2());
    ORVEL_DECLARE_METHOD(set_Dimensions, void(OrvelEngine::Vector2 value));
    ORVEL_DECLARE_METHOD(get_Anchor, skrimSpriteAnchor());
    ORVEL_DECLARE_METHOD(set_Anchor, void(skrimSpriteAnchor value));
    ORVEL_DECLARE_METHOD(get_CreateBoxCollider, bool());
    ORVEL_DECLARE_METHOD(set_CreateBoxCollider, void(bool value));
    ORVEL_DECLARE_METHOD(FillMeshColors, void(managed::Array<OrvelEngine::Color32>* colors));
    ORVEL_DECLARE_METHOD(RefreshColors, void());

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
};
} // namespace Skrimkit
