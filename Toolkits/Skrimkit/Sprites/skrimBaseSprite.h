#pragma once
// What every sprite kind shares: the collection and sprite id that pick the record, a tint, a scale
// baked into the vertices (the transform's scale stays untouched), the sorting order and an event
// raised whenever the shown sprite changes. The kinds build the mesh through the virtual slots.
#include <cstdint>

#include "Platform/Managed/Delegate.h"
#include "ScriptAPI/Math/Bounds.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Color32.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Math/Vector4.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/SerializationAttributes.h"
#include "ScriptAPI/Mesh.h"
#include "ScriptAPI/Physics/Collider.h"
#include "ScriptAPI/Physics/Collider2D.h"
#include "Platform/Bcl/Collections/List.h"
#include "Toolkits/Skrimkit/Sprites/skrimSpriteCollectionData.h"

namespace Skrimkit
{
class skrimBaseSprite : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(skrimBaseSprite)
public:
    ORVEL_DECLARE_FIELD(collection, managed::Ref<skrimSpriteCollectionData>);
    ORVEL_DECLARE_FIELD_WITH(activeCollection, (.NotSerialized().Protected()), managed::Ref<skrimSpriteCollectionData>);
    ORVEL_DECLARE_FIELD_WITH(color, (.Protected().template Attribute<OrvelEngine::SerializeField>()), OrvelEngine::Color);
    ORVEL_DECLARE_FIELD_WITH(scale, (.Protected().template Attribute<OrvelEngine::SerializeField>()), OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD_WITH(spriteId, (.Protected().template Attribute<OrvelEngine::SerializeField>()), int32_t);
    ORVEL_DECLARE_FIELD(boxCollider2D, managed::Ref<OrvelEngine::BoxCollider2D>);
    ORVEL_DECLARE_FIELD(polygonColliders, managed::Ref<System::Collections::Generic::List<OrvelEngine::PolygonCollider2D>>);
    ORVEL_DECLARE_FIELD(edgeColliders, managed::Ref<System::Collections::Generic::List<OrvelEngine::EdgeCollider2D>>);
    ORVEL_DECLARE_FIELD(boxCollider, managed::Ref<OrvelEngine::BoxCollider>);
    ORVEL_DECLARE_FIELD(meshCollider, managed::Ref<OrvelEngine::MeshCollider>);
    ORVEL_DECLARE_FIELD(colliderPositions, managed::Ref<managed::Array<OrvelEngine::Vector3>>);
    ORVEL_DECLARE_FIELD_WITH(colliderMesh, (.NotSerialized()), managed::Ref<OrvelEngine::Mesh>);
    ORVEL_DECLARE_FIELD_WITH(cachedRenderer, (.NotSerialized().Private()), managed::Ref<OrvelEngine::Renderer>);
    ORVEL_DECLARE_FIELD_WITH(sortingOrder, (.Protected().template Attribute<OrvelEngine::SerializeField>()), int32_t);
    ORVEL_DECLARE_FIELD(onSpriteChanged, managed::Event<void(skrimBaseSprite*)>);

    void Ctor();

    ORVEL_DECLARE_VIRTUAL(ApplyMaterial, void());
    ORVEL_DECLARE_VIRTUAL(UpdateColors, void());
    ORVEL_DECLARE_VIRTUAL(UpdateVertices, void());
    ORVEL_DECLARE_VIRTUAL(UpdateGeometry, void());
    ORVEL_DECLARE_VIRTUAL(VertexCount, int32_t());
    ORVEL_DECLARE_VIRTUAL(Build, void());
    ORVEL_DECLARE_VIRTUAL(ReshapeBounds, void(OrvelEngine::Vector3 dMin, OrvelEngine::Vector3 dMax));
    ORVEL_DECLARE_VIRTUAL(WantsBoxCollider, bool());
    ORVEL_DECLARE_VIRTUAL(UpdateCollider, void());
    ORVEL_DECLARE_VIRTUAL(SetupCollider, void());
    ORVEL_DECLARE_VIRTUAL(Rebuild, void());

    ORVEL_DECLARE_METHOD(get_collection, managed::Ref<skrimSpriteCollectionData>());
    ORVEL_DECLARE_METHOD(set_collection, void(skrimSpriteCollectionData* value));
    ORVEL_DECLARE_METHOD(get_color, OrvelEngine::Color());
    ORVEL_DECLARE_METHOD(set_color, void(OrvelEngine::Color value));
    ORVEL_DECLARE_METHOD(get_scale, OrvelEngine::Vector3());
    ORVEL_DECLARE_METHOD(set_scale, void(OrvelEngine::Vector3 value));
    ORVEL_DECLARE_METHOD(get_sortingOrder, int32_t());
    ORVEL_DECLARE_METHOD(set_sortingOrder, void(int32_t value));
    ORVEL_DECLARE_METHOD(get_flipX, bool());
    ORVEL_DECLARE_METHOD(set_flipX, void(bool value));
    ORVEL_DECLARE_METHOD(get_flipY, bool());
    ORVEL_DECLARE_METHOD(set_flipY, void(bool value));
    ORVEL_DECLARE_METHOD(get_spriteId, int32_t());
    ORVEL_DECLARE_METHOD(set_spriteId, void(int32_t value));

    void SetSprite(int32_t id);
    ORVEL_EXPOSE_AS(SetSprite, void (skrimBaseSprite::*)(int32_t));
    bool SetSprite(System::String* name);
    ORVEL_EXPOSE_AS(SetSprite, bool (skrimBaseSprite::*)(System::String*));
    void SetSprite(skrimSpriteCollectionData* newCollection, int32_t id);
    ORVEL_EXPOSE_AS(SetSprite, void (skrimBaseSprite::*)(skrimSpriteCollectionData*, int32_t));
    bool SetSprite(skrimSpriteCollectionData* newCollection, System::String* name);
    ORVEL_EXPOSE_AS(SetSprite, bool (skrimBaseSprite::*)(skrimSpriteCollectionData*, System::String*));

    ORVEL_DECLARE_METHOD(GetSpriteIdByName, int32_t(System::String* name));
    ORVEL_DECLARE_METHOD(get_CurrentSprite, managed::Ref<skrimSpriteInfo>());
    ORVEL_DECLARE_METHOD(GetBounds, OrvelEngine::Bounds());
    ORVEL_DECLARE_METHOD(GetUntrimmedBounds, OrvelEngine::Bounds());
    ORVEL_DECLARE_METHOD(MakePixelPerfect, void());
    ORVEL_DECLARE_METHOD(UsesCollection, bool(skrimSpriteCollectionData* other));
    ORVEL_DECLARE_METHOD(Awake, void());
    // Keeps only the box collider of the record's physics kind on the object.
    ORVEL_DECLARE_METHOD(EnsureBoxColliderKind, void());

    // Adds a sprite of kind T to the object showing the sprite of the collection (its id field starts
    // at -1, so the sprite always builds).
    template <typename T>
    static managed::Ref<T> AddComponent(OrvelEngine::GameObject* gameObject, skrimSpriteCollectionData* data, int32_t id)
    {
        return managed::Cast<T>(AddSpriteOfType(gameObject, managed::TypeOfClass<T>(), data, id));
    }
    // As above by name; null, with a logged error, when the collection lacks the name.
    template <typename T>
    static managed::Ref<T> AddComponent(OrvelEngine::GameObject* gameObject, skrimSpriteCollectionData* data,
                                        System::String* name)
    {
        return managed::Cast<T>(AddSpriteOfTypeByName(gameObject, managed::TypeOfClass<T>(), data, name));
    }
    // A new game object with a sprite of kind T showing a one-sprite collection cut from the texture at the
    // region (texture pixels, anchor in pixels); null when no collection can be made.
    template <typename T>
    static managed::Ref<OrvelEngine::GameObject> CreateFromTexture(OrvelEngine::Texture* texture, skrimCollectionSize* size,
                                                                   OrvelEngine::Rect region, OrvelEngine::Vector2 anchor)
    {
        return CreateSpriteObjectFromTexture(managed::TypeOfClass<T>(), texture, size, region, anchor);
    }
    static managed::Ref<OrvelEngine::GameObject> CreateSpriteObjectFromTexture(System::Type* kind, OrvelEngine::Texture* texture,
                                                                               skrimCollectionSize* size,
                                                                               OrvelEngine::Rect region,
                                                                               OrvelEngine::Vector2 anchor);
    static managed::Ref<skrimBaseSprite> AddSpriteOfType(OrvelEngine::GameObject* gameObject, System::Type* kind,
                                                         skrimSpriteCollectionData* data, int32_t id);
    static managed::Ref<skrimBaseSprite> AddSpriteOfTypeByName(OrvelEngine::GameObject* gameObject, System::Type* kind,
                                                               skrimSpriteCollectionData* data, System::String* name);

protected:
    void ResolveActiveCollection();
    managed::Ref<OrvelEngine::Renderer> CachedRenderer();
    void CopyVertices(managed::Array<OrvelEngine::Vector3>* positions, managed::Array<OrvelEngine::Vector3>* normals,
                      managed::Array<OrvelEngine::Vector4>* tangents);
    void WriteVertexColors(managed::Array<OrvelEngine::Color32>* colors);
    static OrvelEngine::Bounds AdjustMeshBounds(OrvelEngine::Bounds bounds, int32_t order);
    void RaiseSpriteChanged();
};
} // namespace Skrimkit
