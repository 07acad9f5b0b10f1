#include "Toolkits/Skrimkit/Sprites/skrimBaseSprite.h"

#include "Platform/Managed/Arithmetic.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Physics/Rigidbody.h"
#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/Skrimkit/Camera/skrimCamera.h"
#include "Toolkits/Skrimkit/Sprites/skrimCollectionBuilder.h"
#include "Toolkits/Skrimkit/Sprites/skrimOwnMesh.h"

namespace Skrimkit
{
using managed::Array;
using managed::Ref;
using namespace managed::literals;
using OrvelEngine::Bounds;
using OrvelEngine::Color;
using OrvelEngine::Color32;
using OrvelEngine::Mathf;
using OrvelEngine::Vector3;
using OrvelEngine::Vector4;
using System::String;

ORVEL_DEFINE_CLASS(skrimBaseSprite, OrvelEngine::MonoBehaviour, "Assembly-CSharp-firstpass.dll", "", "skrimBaseSprite")
{
    c.Abstract();
    c.Attribute<OrvelEngine::ComponentMenuAttribute>([](System::Object* attribute) {
        static_cast<OrvelEngine::ComponentMenuAttribute*>(attribute)->Ctor("Skrimkit/Backend/skrimBaseSprite"_s);
    });
}

namespace
{
uint8_t BaseSpriteChannel(float value)
{
    const float clamped = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
    return static_cast<uint8_t>(clamped * 255.0f);
}

void BaseSpriteMissingName(String* name)
{
    Ref<String> text = String::Concat("Sprite not found in the collection: "_s, name != nullptr ? name : ""_s);
    OrvelEngine::Debug::LogError(text.Get());
}

float BaseSpriteSign(float value)
{
    return value < 0.0f ? -1.0f : 1.0f;
}
} // namespace

void skrimBaseSprite::Ctor()
{
    color = Color(1.0f, 1.0f, 1.0f, 1.0f);
    scale = Vector3(1.0f, 1.0f, 1.0f);
    polygonColliders = managed::New<System::Collections::Generic::List<OrvelEngine::PolygonCollider2D>>(1);
    edgeColliders = managed::New<System::Collections::Generic::List<OrvelEngine::EdgeCollider2D>>(1);
}

// The kinds give these bodies; the base has none.
void skrimBaseSprite::ApplyMaterial_Impl() {}
void skrimBaseSprite::UpdateColors_Impl() {}
void skrimBaseSprite::UpdateVertices_Impl() {}
void skrimBaseSprite::UpdateGeometry_Impl() {}
int32_t skrimBaseSprite::VertexCount_Impl()
{
    return 0;
}
void skrimBaseSprite::Build_Impl() {}
void skrimBaseSprite::ReshapeBounds_Impl(Vector3, Vector3) {}

bool skrimBaseSprite::WantsBoxCollider_Impl()
{
    return false;
}

namespace
{
template <typename T>
using ColliderList = System::Collections::Generic::List<T>;

// The record's outlines as 2D collider paths, scaled when the sprite is.
Ref<Array<OrvelEngine::Vector2>> BaseSpriteOutlinePoints(skrimColliderOutline* outline, Vector3 s)
{
    Ref<Array<OrvelEngine::Vector2>> points = managed::NullCheck(outline)->points;
    if (points == nullptr || (s.x == 1.0f && s.y == 1.0f))
        return points;
    Ref<Array<OrvelEngine::Vector2>> scaled = Array<OrvelEngine::Vector2>::New(points->get_Length());
    for (int32_t i = 0; i < points->get_Length(); ++i)
        (*scaled)[i] = OrvelEngine::Vector2((*points)[i].x * s.x, (*points)[i].y * s.y);
    return scaled;
}

// Enables and fills one collider per outline, adding the missing ones, and disables the rest of the list.
template <typename T>
void BaseSpriteFillOutlineColliders(OrvelEngine::GameObject* owner, ColliderList<T>* list, Array<skrimColliderOutline>* outlines,
                                    Vector3 s)
{
    const int32_t k = outlines != nullptr ? outlines->get_Length() : 0;
    for (int32_t j = 0; j < list->get_Count(); ++j)
        if (list->get_Item(j) == nullptr)
            list->set_Item(j, owner->AddComponent<T>());
    while (list->get_Count() < k)
        list->Add(owner->AddComponent<T>());
    for (int32_t j = 0; j < k; ++j)
    {
        Ref<T> collider = list->get_Item(j);
        collider->set_enabled(true);
        Ref<Array<OrvelEngine::Vector2>> points = BaseSpriteOutlinePoints((*outlines)[j].Get(), s);
        collider->set_points(points.Get());
    }
    for (int32_t j = k; j < list->get_Count(); ++j)
    {
        Ref<T> collider = list->get_Item(j);
        if (collider != nullptr && collider->get_enabled())
            collider->set_enabled(false);
    }
}

template <typename T>
void BaseSpriteDisableAll(ColliderList<T>* list)
{
    for (int32_t j = 0; j < list->get_Count(); ++j)
    {
        Ref<T> collider = list->get_Item(j);
        if (collider != nullptr && collider->get_enabled())
            collider->set_enabled(false);
    }
}
} // namespace

void skrimBaseSprite::UpdateCollider_Impl()
{
    Ref<skrimSpriteInfo> r = get_CurrentSprite();
    if (r == nullptr)
        return;
    const Vector3 s = scale;
    Ref<OrvelEngine::GameObject> owner = get_gameObject();
    if (r->physicsKind == skrimPhysicsKind::Physics3D)
    {
        if (r->colliderKind == skrimColliderKind::Box && boxCollider == nullptr)
        {
            boxCollider = owner->GetComponent<OrvelEngine::BoxCollider>();
            if (boxCollider == nullptr)
                boxCollider = owner->AddComponent<OrvelEngine::BoxCollider>();
        }
        if (boxCollider == nullptr || r->colliderKind == skrimColliderKind::Unset)
            return;
        if (r->colliderKind == skrimColliderKind::Box)
        {
            Ref<Array<Vector3>> v = managed::NullCheck(r->colliderVertices.Get());
            boxCollider->set_center(Vector3::Scale((*v)[0], s));
            boxCollider->set_size(2.0f * Vector3::Scale((*v)[1], s));
        }
        return;
    }
    if (polygonColliders == nullptr)
        polygonColliders = managed::New<ColliderList<OrvelEngine::PolygonCollider2D>>(1);
    if (edgeColliders == nullptr)
        edgeColliders = managed::New<ColliderList<OrvelEngine::EdgeCollider2D>>(1);
    switch (r->colliderKind)
    {
    case skrimColliderKind::ForceNone:
        if (boxCollider2D != nullptr && boxCollider2D->get_enabled())
            boxCollider2D->set_enabled(false);
        BaseSpriteDisableAll(polygonColliders.Get());
        BaseSpriteDisableAll(edgeColliders.Get());
        break;
    case skrimColliderKind::Box:
    {
        if (boxCollider2D == nullptr)
            boxCollider2D = owner->GetComponent<OrvelEngine::BoxCollider2D>();
        if (boxCollider2D == nullptr)
            boxCollider2D = owner->AddComponent<OrvelEngine::BoxCollider2D>();
        BaseSpriteDisableAll(polygonColliders.Get());
        BaseSpriteDisableAll(edgeColliders.Get());
        boxCollider2D->set_enabled(true);
        Ref<Array<Vector3>> v = managed::NullCheck(r->colliderVertices.Get());
        const Vector3 c0 = (*v)[0];
        const Vector3 c1 = (*v)[1];
        boxCollider2D->set_center(OrvelEngine::Vector2(c0.x * s.x, c0.y * s.y));
        boxCollider2D->set_size(
            OrvelEngine::Vector2(Mathf::Abs(2.0f * c1.x * s.x), Mathf::Abs(2.0f * c1.y * s.y)));
        break;
    }
    case skrimColliderKind::Mesh:
        if (boxCollider2D != nullptr && boxCollider2D->get_enabled())
            boxCollider2D->set_enabled(false);
        BaseSpriteFillOutlineColliders(owner.Get(), polygonColliders.Get(), r->polygonOutlines.Get(), s);
        BaseSpriteFillOutlineColliders(owner.Get(), edgeColliders.Get(), r->edgeOutlines.Get(), s);
        break;
    default:
        break;
    }
}

void skrimBaseSprite::SetupCollider_Impl()
{
    Ref<skrimSpriteInfo> r = get_CurrentSprite();
    if (r == nullptr || r->colliderKind == skrimColliderKind::Unset)
        return;
    if (r->physicsKind == skrimPhysicsKind::Physics2D)
    {
        UpdateCollider();
        return;
    }
    Ref<OrvelEngine::GameObject> owner = get_gameObject();
    if (owner->GetComponent<OrvelEngine::Collider>() != nullptr)
    {
        boxCollider = owner->GetComponent<OrvelEngine::BoxCollider>();
        meshCollider = owner->GetComponent<OrvelEngine::MeshCollider>();
    }
    if ((WantsBoxCollider() || r->colliderKind == skrimColliderKind::Box) && meshCollider == nullptr)
    {
        if (boxCollider == nullptr)
            boxCollider = owner->AddComponent<OrvelEngine::BoxCollider>();
    }
    else if (r->colliderKind == skrimColliderKind::Mesh && boxCollider == nullptr)
    {
        if (meshCollider == nullptr)
            meshCollider = owner->AddComponent<OrvelEngine::MeshCollider>();
        if (colliderMesh == nullptr)
        {
            colliderMesh = managed::New<OrvelEngine::Mesh>();
            colliderMesh->set_hideFlags(4);
        }
        else
        {
            colliderMesh->Clear();
        }
        const Vector3 s = scale;
        Ref<Array<Vector3>> source = managed::NullCheck(r->colliderVertices.Get());
        colliderPositions = Array<Vector3>::New(source->get_Length());
        for (int32_t i = 0; i < source->get_Length(); ++i)
            (*colliderPositions)[i] = Vector3::Scale((*source)[i], s);
        colliderMesh->set_vertices(colliderPositions.Get());
        const bool front = s.x * s.y * s.z >= 0.0f;
        colliderMesh->set_triangles(front ? r->colliderIndicesFront.Get() : r->colliderIndicesBack.Get());
        meshCollider->set_sharedMesh(colliderMesh.Get());
        meshCollider->set_convex(r->colliderConvex);
        meshCollider->set_smoothSphereCollisions(r->colliderSmoothSpheres);
        if (Ref<OrvelEngine::Rigidbody> body = owner->GetComponent<OrvelEngine::Rigidbody>(); body != nullptr)
            body->set_centerOfMass(Vector3(0.0f, 0.0f, 0.0f));
    }
    else if (r->colliderKind != skrimColliderKind::ForceNone && OrvelEngine::Application::get_isPlaying())
    {
        Ref<String> name = owner->get_name();
        Ref<String> text = String::Concat("Sprite '"_s, name.Get(),
                                          "' has a collider that contradicts its sprite's collider kind; remove it"_s);
        OrvelEngine::Debug::LogError(text.Get());
    }
    UpdateCollider();
}

void skrimBaseSprite::EnsureBoxColliderKind()
{
    Ref<skrimSpriteInfo> r = get_CurrentSprite();
    if (r == nullptr)
        return;
    Ref<OrvelEngine::GameObject> owner = get_gameObject();
    if (r->physicsKind == skrimPhysicsKind::Physics2D)
    {
        if (Ref<OrvelEngine::BoxCollider> box = owner->GetComponent<OrvelEngine::BoxCollider>(); box != nullptr)
            OrvelEngine::Object::DestroyImmediate(box.Get());
        boxCollider = nullptr;
        boxCollider2D = owner->GetComponent<OrvelEngine::BoxCollider2D>();
        if (boxCollider2D == nullptr)
            boxCollider2D = owner->AddComponent<OrvelEngine::BoxCollider2D>();
    }
    else
    {
        if (Ref<OrvelEngine::BoxCollider2D> box = owner->GetComponent<OrvelEngine::BoxCollider2D>(); box != nullptr)
            OrvelEngine::Object::DestroyImmediate(box.Get());
        boxCollider2D = nullptr;
        boxCollider = owner->GetComponent<OrvelEngine::BoxCollider>();
        if (boxCollider == nullptr)
            boxCollider = owner->AddComponent<OrvelEngine::BoxCollider>();
    }
}

void skrimBaseSprite::Rebuild_Impl()
{
    if (collection == nullptr)
        return;
    activeCollection = collection->get_Active();
    const int32_t count = activeCollection != nullptr ? activeCollection->get_Count() : 0;
    if (spriteId < 0 || spriteId >= count)
        set_spriteId(0);
    Build();
    RaiseSpriteChanged();
}

Ref<skrimSpriteCollectionData> skrimBaseSprite::get_collection()
{
    return collection;
}

void skrimBaseSprite::set_collection(skrimSpriteCollectionData* value)
{
    collection = Ref<skrimSpriteCollectionData>(value);
    activeCollection = managed::NullCheck(value)->get_Active();
}

Color skrimBaseSprite::get_color()
{
    return color;
}

void skrimBaseSprite::set_color(Color value)
{
    if (!(value != color))
        return;
    color = value;
    ResolveActiveCollection();
    UpdateColors();
}

Vector3 skrimBaseSprite::get_scale()
{
    return scale;
}

void skrimBaseSprite::set_scale(Vector3 value)
{
    if (!(value != scale))
        return;
    Ref<skrimBaseSprite> keep(this);  // a change handler may drop the sprite
    scale = value;
    ResolveActiveCollection();
    UpdateVertices();
    UpdateCollider();
    RaiseSpriteChanged();
}

int32_t skrimBaseSprite::get_sortingOrder()
{
    Ref<OrvelEngine::Renderer> renderer = CachedRenderer();
    return managed::NullCheck(renderer.Get())->get_sortingOrder();
}

void skrimBaseSprite::set_sortingOrder(int32_t value)
{
    Ref<OrvelEngine::Renderer> renderer = CachedRenderer();
    if (managed::NullCheck(renderer.Get())->get_sortingOrder() == value)
        return;
    sortingOrder = value;
    renderer->set_sortingOrder(value);
}

bool skrimBaseSprite::get_flipX()
{
    return scale.x < 0.0f;
}

void skrimBaseSprite::set_flipX(bool value)
{
    const float x = Mathf::Abs(scale.x);
    set_scale(Vector3(value ? -x : x, scale.y, scale.z));
}

bool skrimBaseSprite::get_flipY()
{
    return scale.y < 0.0f;
}

void skrimBaseSprite::set_flipY(bool value)
{
    const float y = Mathf::Abs(scale.y);
    set_scale(Vector3(scale.x, value ? -y : y, scale.z));
}

int32_t skrimBaseSprite::get_spriteId()
{
    return spriteId;
}

void skrimBaseSprite::set_spriteId(int32_t value)
{
    if (value == spriteId)
        return;
    Ref<skrimBaseSprite> keep(this);
    ResolveActiveCollection();
    Ref<skrimSpriteCollectionData> active = activeCollection;
    Ref<Array<skrimSpriteInfo>> records = managed::NullCheck(active.Get())->sprites;
    const int32_t count = active->get_Count();
    int32_t newId = value < 0 ? 0 : value;
    if (newId > count - 1)
        newId = count - 1;
    const int32_t oldId = spriteId;
    Ref<skrimSpriteInfo> newRecord = (*records)[newId];
    bool verticesOnly = false;
    if (oldId >= 0 && oldId < records->get_Length())
    {
        Ref<skrimSpriteInfo> oldRecord = (*records)[oldId];
        verticesOnly = VertexCount() == newRecord->positions->get_Length() &&
                       oldRecord->complexGeometry == newRecord->complexGeometry;
    }
    spriteId = newId;
    if (verticesOnly)
        UpdateVertices();
    else
        UpdateGeometry();
    ApplyMaterial();
    UpdateCollider();
    RaiseSpriteChanged();
}

void skrimBaseSprite::SetSprite(int32_t id)
{
    set_spriteId(id);
}

bool skrimBaseSprite::SetSprite(String* name)
{
    const int32_t id = managed::NullCheck(collection.Get())->FindSpriteId(name, -1);
    if (id == -1)
    {
        BaseSpriteMissingName(name);
        return false;
    }
    set_spriteId(id);
    return true;
}

void skrimBaseSprite::SetSprite(skrimSpriteCollectionData* newCollection, int32_t id)
{
    if (newCollection == collection.Get())
    {
        set_spriteId(id);
        return;
    }
    Ref<skrimBaseSprite> keep(this);
    collection = Ref<skrimSpriteCollectionData>(newCollection);
    activeCollection = managed::NullCheck(newCollection)->get_Active();
    spriteId = -1;
    set_spriteId(id);
    ApplyMaterial();
}

bool skrimBaseSprite::SetSprite(skrimSpriteCollectionData* newCollection, String* name)
{
    const int32_t id = managed::NullCheck(newCollection)->FindSpriteId(name, -1);
    if (id == -1)
    {
        BaseSpriteMissingName(name);
        return false;
    }
    SetSprite(newCollection, id);
    return true;
}

int32_t skrimBaseSprite::GetSpriteIdByName(String* name)
{
    ResolveActiveCollection();
    return managed::NullCheck(activeCollection.Get())->FindSpriteId(name, 0);
}

Ref<skrimSpriteInfo> skrimBaseSprite::get_CurrentSprite()
{
    ResolveActiveCollection();
    if (activeCollection == nullptr)
        return nullptr;
    return (*activeCollection->sprites)[spriteId];
}

namespace
{
Bounds BaseSpriteScaledBounds(Array<Vector3>* data, Vector3 scale)
{
    const Vector3 centre = Vector3::Scale((*data)[0], scale);
    const Vector3 size = Vector3::Scale((*data)[1], Vector3(Mathf::Abs(scale.x), Mathf::Abs(scale.y), Mathf::Abs(scale.z)));
    return Bounds(centre, size);
}
} // namespace

Bounds skrimBaseSprite::GetBounds()
{
    Ref<skrimSpriteInfo> current = get_CurrentSprite();
    return BaseSpriteScaledBounds(managed::NullCheck(current.Get())->boundsData.Get(), scale);
}

Bounds skrimBaseSprite::GetUntrimmedBounds()
{
    Ref<skrimSpriteInfo> current = get_CurrentSprite();
    return BaseSpriteScaledBounds(managed::NullCheck(current.Get())->untrimmedBoundsData.Get(), scale);
}

void skrimBaseSprite::MakePixelPerfect()
{
    float k = 1.0f;
    Ref<OrvelEngine::GameObject> owner = get_gameObject();
    Ref<skrimCamera> toolkitCamera = skrimCamera::CameraForLayer(owner->get_layer());
    Ref<OrvelEngine::Transform> own = get_transform();
    Ref<skrimSpriteCollectionData> data = managed::NullCheck(collection.Get());
    if (toolkitCamera != nullptr)
    {
        if (data->formatVersion <= 1)
            OrvelEngine::Debug::LogError("This sprite collection is too old to make sprites pixel perfect: rebuild it"_s);
        Ref<OrvelEngine::Transform> cameraTransform = toolkitCamera->get_transform();
        const float d = own->get_position().z - cameraTransform->get_position().z;
        k = toolkitCamera->WorldSizeOfPixel(d) * data->invOrthoSize * data->halfTargetHeight;
    }
    else if (Ref<OrvelEngine::Camera> main = OrvelEngine::Camera::get_main(); main != nullptr)
    {
        if (main->get_orthographic())
        {
            k = main->get_orthographicSize();
        }
        else
        {
            Ref<OrvelEngine::Transform> cameraTransform = main->get_transform();
            const float d = own->get_position().z - cameraTransform->get_position().z;
            k = Mathf::Abs(d * Mathf::Tan(main->get_fieldOfView() * 0.017453292f * 0.5f));
        }
        k *= data->invOrthoSize;
    }
    else
    {
        OrvelEngine::Debug::LogError("No camera to make the sprite pixel perfect for; its scale is set to 1"_s);
    }
    set_scale(Vector3(k * BaseSpriteSign(scale.x), k * BaseSpriteSign(scale.y), k * BaseSpriteSign(scale.z)));
}

bool skrimBaseSprite::UsesCollection(skrimSpriteCollectionData* other)
{
    return OrvelEngine::Object::op_Equality(collection.Get(), other);
}

void skrimBaseSprite::Awake()
{
    if (collection != nullptr)
        activeCollection = collection->get_Active();
    Ref<OrvelEngine::Renderer> renderer = CachedRenderer();
    if (renderer != nullptr)
        renderer->set_sortingOrder(sortingOrder);
}

void skrimBaseSprite::ResolveActiveCollection()
{
    if (activeCollection == nullptr && collection != nullptr)
        activeCollection = collection->get_Active();
}

Ref<OrvelEngine::Renderer> skrimBaseSprite::CachedRenderer()
{
    if (cachedRenderer == nullptr)
    {
        Ref<OrvelEngine::Component> component = get_renderer();
        cachedRenderer = managed::As<OrvelEngine::Renderer>(component);
    }
    return cachedRenderer;
}

void skrimBaseSprite::CopyVertices(Array<Vector3>* positions, Array<Vector3>* normals, Array<Vector4>* tangents)
{
    Ref<skrimSpriteInfo> current = get_CurrentSprite();
    Ref<Array<Vector3>> source = managed::NullCheck(current.Get())->positions;
    const int32_t n = source->get_Length();
    const bool withNormals = normals != nullptr && normals->get_Length() > 0;
    const bool withTangents = tangents != nullptr && tangents->get_Length() > 0;
    for (int32_t i = 0; i < n; ++i)
    {
        (*positions)[i] = Vector3::Scale((*source)[i], scale);
        if (withNormals)
            (*normals)[i] = (*current->normals)[i];
        if (withTangents)
            (*tangents)[i] = (*current->tangents)[i];
    }
}

void skrimBaseSprite::WriteVertexColors(Array<Color32>* colors)
{
    Ref<skrimSpriteInfo> current = get_CurrentSprite();
    const int32_t n = managed::NullCheck(current.Get())->positions->get_Length();
    Color c = color;
    if (activeCollection->premultipliedAlpha)
        c = Color(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
    const Color32 packed(BaseSpriteChannel(c.r), BaseSpriteChannel(c.g), BaseSpriteChannel(c.b), BaseSpriteChannel(c.a));
    for (int32_t i = 0; i < n; ++i)
        (*colors)[i] = packed;
}

Bounds skrimBaseSprite::AdjustMeshBounds(Bounds bounds, int32_t order)
{
    Vector3 centre = bounds.get_center();
    centre.z = -static_cast<float>(order) * 0.01f;
    bounds.set_center(centre);
    return bounds;
}

void skrimBaseSprite::RaiseSpriteChanged()
{
    Ref<skrimBaseSprite> keep(this);
    onSpriteChanged.Raise(this);
}
} // namespace Skrimkit

namespace Skrimkit
{
Ref<skrimBaseSprite> skrimBaseSprite::AddSpriteOfType(OrvelEngine::GameObject* gameObject, System::Type* kind,
                                                      skrimSpriteCollectionData* data, int32_t id)
{
    Ref<OrvelEngine::Component> added = managed::NullCheck(gameObject)->Internal_AddComponentWithType(kind);
    Ref<skrimBaseSprite> sprite = managed::Cast<skrimBaseSprite>(added);
    sprite->spriteId = -1;
    sprite->SetSprite(data, id);
    sprite->Build();
    return sprite;
}

Ref<skrimBaseSprite> skrimBaseSprite::AddSpriteOfTypeByName(OrvelEngine::GameObject* gameObject, System::Type* kind,
                                                            skrimSpriteCollectionData* data, String* name)
{
    const int32_t id = managed::NullCheck(data)->FindSpriteId(name, -1);
    if (id == -1)
    {
        Ref<String> collectionName = data->collectionName;
        Ref<String> head = String::Concat("Sprite '"_s, name != nullptr ? name : ""_s, "' is not in the collection '"_s);
        Ref<String> full = String::Concat(head.Get(), collectionName != nullptr ? collectionName.Get() : ""_s, "'"_s);
        OrvelEngine::Debug::LogError(full.Get());
        return nullptr;
    }
    return AddSpriteOfType(gameObject, kind, data, id);
}

Ref<OrvelEngine::GameObject> skrimBaseSprite::CreateSpriteObjectFromTexture(System::Type* kind, OrvelEngine::Texture* texture,
                                                                            skrimCollectionSize* size, OrvelEngine::Rect region,
                                                                            OrvelEngine::Vector2 anchor)
{
    Ref<skrimSpriteCollectionData> data = skrimCollectionBuilder::CreateSingle(
        texture, size, managed::ConvToInt32(region.x), managed::ConvToInt32(region.y), managed::ConvToInt32(region.width),
        managed::ConvToInt32(region.height), managed::ConvToInt32(anchor.x), managed::ConvToInt32(anchor.y));
    if (!OrvelEngine::Object::op_Implicit(data.Get()))
        return nullptr;
    Ref<OrvelEngine::GameObject> holder = managed::New<OrvelEngine::GameObject>();
    Ref<OrvelEngine::Transform> place = holder->get_transform();
    ownmesh::EnsureMeshHolders(place.Get());
    AddSpriteOfType(holder.Get(), kind, data.Get(), 0);
    return holder;
}
} // namespace Skrimkit
