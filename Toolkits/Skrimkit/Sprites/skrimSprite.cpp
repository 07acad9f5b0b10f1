#include "Toolkits/Skrimkit/Sprites/skrimSprite.h"

#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/MeshFilter.h"
#include "ScriptAPI/Transform.h"

namespace Skrimkit
{
using managed::Array;
using managed::Ref;
using namespace managed::literals;
using OrvelEngine::Color32;
using OrvelEngine::Mathf;
using OrvelEngine::Mesh;
using OrvelEngine::Vector3;
using OrvelEngine::Vector4;

ORVEL_DEFINE_CLASS(skrimSprite, skrimBaseSprite, "Assembly-CSharp-firstpass.dll", "", "skrimSprite")
{
    c.Attribute<OrvelEngine::ComponentMenuAttribute>([](System::Object* attribute) {
        static_cast<OrvelEngine::ComponentMenuAttribute*>(attribute)->Ctor("Skrimkit/Sprite/skrimSprite"_s);
    });
}

namespace
{
// Meshes made at run time are never saved.
constexpr int32_t kSpriteMeshHideFlags = 4;

int32_t SpriteLengthOf(System::Array* array)
{
    return array != nullptr ? array->get_Length() : 0;
}
} // namespace

void skrimSprite::Awake()
{
    skrimBaseSprite::Awake();
    mesh = managed::New<Mesh>();
    mesh->set_hideFlags(kSpriteMeshHideFlags);
    AttachMesh();
    if (collection != nullptr)
    {
        if (spriteId < 0 || spriteId >= collection->get_Count())
            spriteId = 0;
        Build();
    }
}

void skrimSprite::OnDestroy()
{
    if (mesh != nullptr)
        OrvelEngine::Object::Destroy(mesh.Get());
    if (colliderMesh != nullptr)
        OrvelEngine::Object::Destroy(colliderMesh.Get());
}

void skrimSprite::Build_Impl()
{
    Ref<skrimSpriteInfo> r = get_CurrentSprite();
    const int32_t vertexCount = managed::NullCheck(r.Get())->positions->get_Length();
    meshPositions = Array<Vector3>::New(vertexCount);
    meshColors = Array<Color32>::New(vertexCount);
    meshNormals = Array<Vector3>::New(SpriteLengthOf(r->normals.Get()));
    meshTangents = Array<Vector4>::New(SpriteLengthOf(r->tangents.Get()));
    CopyVertices(meshPositions.Get(), meshNormals.Get(), meshTangents.Get());
    WriteVertexColors(meshColors.Get());
    if (mesh == nullptr)
    {
        mesh = managed::New<Mesh>();
        mesh->set_hideFlags(kSpriteMeshHideFlags);
        AttachMesh();
    }
    mesh->Clear();
    mesh->set_vertices(meshPositions.Get());
    mesh->set_normals(meshNormals.Get());
    mesh->set_tangents(meshTangents.Get());
    mesh->set_colors32(meshColors.Get());
    mesh->set_uv(r->uvs.Get());
    mesh->set_triangles(r->indices.Get());
    ApplyBounds();
    ApplyMaterial();
    SetupCollider();
}

void skrimSprite::UpdateGeometry_Impl()
{
    if (mesh == nullptr)
        return;
    Ref<skrimSpriteInfo> r = get_CurrentSprite();
    const int32_t vertexCount = managed::NullCheck(r.Get())->positions->get_Length();
    if (meshPositions == nullptr || meshPositions->get_Length() != vertexCount)
    {
        meshPositions = Array<Vector3>::New(vertexCount);
        meshNormals = Array<Vector3>::New(SpriteLengthOf(r->normals.Get()));
        meshTangents = Array<Vector4>::New(SpriteLengthOf(r->tangents.Get()));
        meshColors = Array<Color32>::New(vertexCount);
    }
    CopyVertices(meshPositions.Get(), meshNormals.Get(), meshTangents.Get());
    WriteVertexColors(meshColors.Get());
    mesh->Clear();
    mesh->set_vertices(meshPositions.Get());
    mesh->set_normals(meshNormals.Get());
    mesh->set_tangents(meshTangents.Get());
    mesh->set_colors32(meshColors.Get());
    mesh->set_uv(r->uvs.Get());
    ApplyBounds();
    mesh->set_triangles(r->indices.Get());
}

void skrimSprite::UpdateVertices_Impl()
{
    if (mesh == nullptr || meshPositions == nullptr || meshPositions->get_Length() == 0)
        return;
    Ref<skrimSpriteInfo> r = get_CurrentSprite();
    const int32_t normalCount = SpriteLengthOf(managed::NullCheck(r.Get())->normals.Get());
    const int32_t tangentCount = SpriteLengthOf(r->tangents.Get());
    if (SpriteLengthOf(meshNormals.Get()) != normalCount)
        meshNormals = Array<Vector3>::New(normalCount);
    if (SpriteLengthOf(meshTangents.Get()) != tangentCount)
        meshTangents = Array<Vector4>::New(tangentCount);
    CopyVertices(meshPositions.Get(), meshNormals.Get(), meshTangents.Get());
    mesh->set_vertices(meshPositions.Get());
    mesh->set_normals(meshNormals.Get());
    mesh->set_tangents(meshTangents.Get());
    mesh->set_uv(r->uvs.Get());
    ApplyBounds();
}

void skrimSprite::UpdateColors_Impl()
{
    if (mesh == nullptr || meshColors == nullptr || meshColors->get_Length() == 0)
        return;
    WriteVertexColors(meshColors.Get());
    mesh->set_colors32(meshColors.Get());
}

void skrimSprite::ApplyMaterial_Impl()
{
    Ref<OrvelEngine::Renderer> renderer = CachedRenderer();
    Ref<skrimSpriteInfo> r = get_CurrentSprite();
    if (renderer == nullptr || r == nullptr)
        return;
    Ref<OrvelEngine::Material> shared = renderer->get_sharedMaterial();
    if (shared.Get() != r->materialInst.Get())
        renderer->set_material(r->materialInst.Get());
}

int32_t skrimSprite::VertexCount_Impl()
{
    return SpriteLengthOf(meshPositions.Get());
}

void skrimSprite::Rebuild_Impl()
{
    skrimBaseSprite::Rebuild_Impl();
    AttachMesh();
}

void skrimSprite::ReshapeBounds_Impl(Vector3 dMin, Vector3 dMax)
{
    ReshapeByScale(this, dMin, dMax);
}

void skrimSprite::ReshapeByScale(skrimBaseSprite* sprite, Vector3 dMin, Vector3 dMax)
{
    Ref<skrimSpriteInfo> r = sprite->get_CurrentSprite();
    Ref<Array<Vector3>> untrimmed = managed::NullCheck(r.Get())->untrimmedBoundsData;
    const Vector3 centre = (*untrimmed)[0];
    const Vector3 size = (*untrimmed)[1];
    const Vector3 s = sprite->scale;
    const Vector3 oldMin = Vector3::Scale(centre, s) - 0.5f * Vector3::Scale(size, s);
    const Vector3 newSize = Vector3::Scale(size, s) + dMax - dMin;
    float sx = newSize.x / size.x;
    float sy = newSize.y / size.y;
    if (sx * size.x < 0.1f * r->texelSize.x && sx < s.x)
    {
        sx = s.x;
        dMin.x = 0.0f;
    }
    if (sy * size.y < 0.1f * r->texelSize.y && sy < s.y)
    {
        sy = s.y;
        dMin.y = 0.0f;
    }
    const float ratioX = Mathf::Approximately(s.x, 0.0f) ? 0.0f : sx / s.x;
    const float ratioY = Mathf::Approximately(s.y, 0.0f) ? 0.0f : sy / s.y;
    Vector3 local = dMin + oldMin - Vector3(oldMin.x * ratioX, oldMin.y * ratioY, 0.0f);
    local.z = 0.0f;
    Ref<OrvelEngine::Transform> own = sprite->get_transform();
    own->set_position(own->TransformPoint(local));
    sprite->set_scale(Vector3(ratioX * s.x, ratioY * s.y, s.z));
}

Ref<skrimSprite> skrimSprite::AddComponent(OrvelEngine::GameObject* gameObject, skrimSpriteCollectionData* data, int32_t id)
{
    return skrimBaseSprite::AddComponent<skrimSprite>(gameObject, data, id);
}

Ref<skrimSprite> skrimSprite::AddComponent(OrvelEngine::GameObject* gameObject, skrimSpriteCollectionData* data,
                                           System::String* name)
{
    return skrimBaseSprite::AddComponent<skrimSprite>(gameObject, data, name);
}

Ref<OrvelEngine::GameObject> skrimSprite::CreateFromTexture(OrvelEngine::Texture* texture, skrimCollectionSize* size,
                                                           OrvelEngine::Rect region, OrvelEngine::Vector2 anchor)
{
    return skrimBaseSprite::CreateFromTexture<skrimSprite>(texture, size, region, anchor);
}

void skrimSprite::AttachMesh()
{
    Ref<OrvelEngine::GameObject> owner = get_gameObject();
    Ref<OrvelEngine::MeshFilter> filter = owner->GetComponent<OrvelEngine::MeshFilter>();
    if (filter != nullptr)
        filter->set_sharedMesh(mesh.Get());
}

void skrimSprite::ApplyBounds()
{
    mesh->set_bounds(AdjustMeshBounds(GetBounds(), sortingOrder));
}
} // namespace Skrimkit
