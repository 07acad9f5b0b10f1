#pragma once
// The plain sprite: copies its record's ready-made mesh into a mesh of its own, scaled, tinted and
// with the record's material.
#include <cstdint>

#include "ScriptAPI/GameObject.h"
#include "Toolkits/Skrimkit/Sprites/skrimBaseSprite.h"

namespace Skrimkit
{
class skrimSprite : public skrimBaseSprite
{
    ORVEL_CLASS(skrimSprite)
public:
    ORVEL_DECLARE_FIELD_WITH(mesh, (.NotSerialized().Private()), managed::Ref<OrvelEngine::Mesh>);
    ORVEL_DECLARE_FIELD_WITH(meshPositions, (.NotSerialized().Private()), managed::Ref<managed::Array<OrvelEngine::Vector3>>);
    ORVEL_DECLARE_FIELD_WITH(meshNormals, (.NotSerialized().Private()), managed::Ref<managed::Array<OrvelEngine::Vector3>>);
    ORVEL_DECLARE_FIELD_WITH(meshTangents, (.NotSerialized().Private()), managed::Ref<managed::Array<OrvelEngine::Vector4>>);
    ORVEL_DECLARE_FIELD_WITH(meshColors, (.NotSerialized().Private()), managed::Ref<managed::Array<OrvelEngine::Color32>>);

    ORVEL_DECLARE_METHOD(Awake, void());
    ORVEL_DECLARE_METHOD(OnDestroy, void());
    ORVEL_OVERRIDE(Build, void());
    ORVEL_OVERRIDE(UpdateGeometry, void());
    ORVEL_OVERRIDE(UpdateColors, void());
    ORVEL_OVERRIDE(UpdateVertices, void());
    ORVEL_OVERRIDE(ApplyMaterial, void());
    ORVEL_OVERRIDE(VertexCount, int32_t());
    ORVEL_OVERRIDE(Rebuild, void());
    ORVEL_OVERRIDE(ReshapeBounds, void(OrvelEngine::Vector3 dMin, OrvelEngine::Vector3 dMax));

    // Adds a plain sprite showing the sprite of the collection.
    static managed::Ref<skrimSprite> AddComponent(OrvelEngine::GameObject* gameObject, skrimSpriteCollectionData* data,
                                                  int32_t id);
    ORVEL_EXPOSE_AS(AddComponent, managed::Ref<skrimSprite> (*)(OrvelEngine::GameObject*, skrimSpriteCollectionData*, int32_t));
    // As above by name; null, with a logged error, when the collection lacks the name.
    static managed::Ref<skrimSprite> AddComponent(OrvelEngine::GameObject* gameObject, skrimSpriteCollectionData* data,
                                                  System::String* name);
    ORVEL_EXPOSE_AS(AddComponent,
                    managed::Ref<skrimSprite> (*)(OrvelEngine::GameObject*, skrimSpriteCollectionData*, System::String*));

    // A new game object with a plain sprite cut from the texture at the region; null when that fails.
    static managed::Ref<OrvelEngine::GameObject> CreateFromTexture(OrvelEngine::Texture* texture, skrimCollectionSize* size,
                                                                   OrvelEngine::Rect region, OrvelEngine::Vector2 anchor);
    ORVEL_EXPOSE(CreateFromTexture);
    // The plain sprite's resize: moves the object and sets the scale so that the untrimmed bounds grow by dMin
    // at the lower corner and dMax at the upper one (the clipped sprite shares it).
    static void ReshapeByScale(skrimBaseSprite* sprite, OrvelEngine::Vector3 dMin, OrvelEngine::Vector3 dMax);

private:
    void AttachMesh();
    void ApplyBounds();
};
} // namespace Skrimkit
