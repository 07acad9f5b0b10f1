#include "Toolkits/Skrimkit/Sprites/skrimTiledSprite.h"

#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/GameObject.h"
#include "Toolkits/Skrimkit/Sprites/skrimOwnMesh.h"

namespace Skrimkit
{
using managed::Array;
using managed::Ref;
using namespace managed::literals;
using OrvelEngine::Color32;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;
using OrvelEngine::Vector4;

ORVEL_DEFINE_CLASS(skrimTiledSprite, skrimBaseSprite, "Assembly-CSharp-firstpass.dll", "", "skrimTiledSprite")
{
    c.Attribute<OrvelEngine::ComponentMenuAttribute>([](System::Object* attribute) {
        static_cast<OrvelEngine::ComponentMenuAttribute*>(attribute)->Ctor("Skrimkit/Sprite/skrimTiledSprite"_s);
    });
}

namespace
{
// The mesh's size is the tile count's; the kind reports the fixed count its stored layout always did.
constexpr int32_t kTiledReportedVertices = 16;

int32_t TiledLength(System::Array* array)
{
    return array != nullptr ? array->get_Length() : -1;
}
} // namespace

void skrimTiledSprite::Ctor()
{
    skrimBaseSprite::Ctor();
    dimensions = Vector2(50.0f, 50.0f);
    anchor = skrimSpriteAnchor::BottomLeft;
}

Vector2 skrimTiledSprite::get_Dimensions()
{
    return dimensions;
}

void skrimTiledSprite::set_Dimensions(Vector2 value)
{
    if (!(value != dimensions))
        return;
    dimensions = value;
    UpdateVertices();
    UpdateCollider();
}

skrimSpriteAnchor skrimTiledSprite::get_Anchor()
{
    return anchor;
}

void skrimTiledSprite::set_Anchor(skrimSpriteAnchor value)
{
    if (value == anchor)
        return;
    anchor = value;
    UpdateVertices();
    UpdateCollider();
}

bool skrimTiledSprite::get_CreateBoxCollider()
{
    return createBoxCollider;
}

void skrimTiledSprite::set_CreateBoxCollider(bool value)
{
    if (value == createBoxCollider)
        return;
    createBoxCollider = value;
    UpdateCollider();
}

void skrimTiledSprite::Awake()
{
    skrimBaseSprite::Awake();
    mesh = ownmesh::NewMesh();
    ownmesh::Attach(this, mesh.Get());
    if (collection == nullptr)
        return;
    ResolveActiveCollection();
    if (spriteId < 0 || spriteId >= activeCollection->get_Count())
        spriteId = 0;
    Ref<OrvelEngine::GameObject> owner = get_gameObject();
    if (boxCollider == nullptr)
        boxCollider = owner->GetComponent<OrvelEngine::BoxCollider>();
    if (boxCollider2D == nullptr)
        boxCollider2D = owner->GetComponent<OrvelEngine::BoxCollider2D>();
    Build();
}

void skrimTiledSprite::OnDestroy()
{
    if (mesh != nullptr)
        OrvelEngine::Object::Destroy(mesh.Get());
}

void skrimTiledSprite::Build_Impl()
{
    Ref<skrimSpriteInfo> def = managed::NullCheck(get_CurrentSprite().Get());
    int32_t n = 0, m = 0;
    skrimSpriteMeshBuilder::CountTiledGeometry(n, m, def.Get(), dimensions);
    if (TiledLength(meshUvs.Get()) != n)
    {
        meshUvs = Array<Vector2>::New(n);
        meshPositions = Array<Vector3>::New(n);
        meshColors = Array<Color32>::New(n);
    }
    if (TiledLength(meshIndices.Get()) != m)
        meshIndices = Array<int32_t>::New(m);
    meshNormals = ownmesh::OptionalArray<Vector3>(def->normals.Get(), n);
    meshTangents = ownmesh::OptionalArray<Vector4>(def->tangents.Get(), n);
    float offsetZ = 0.0f, halfDepth = 0.5f;
    ownmesh::BoxDepth(boxCollider.Get(), offsetZ, halfDepth);
    Vector3 centre, extents;
    skrimSpriteMeshBuilder::FillTiledGeometry(meshPositions.Get(), meshUvs.Get(), 0, centre, extents, def.Get(), anchor,
                                              scale, dimensions, offsetZ, halfDepth);
    boundsCenter = centre;
    boundsExtents = extents;
    skrimSpriteMeshBuilder::FillTiledIndices(meshIndices.Get(), 0, 0, def.Get(), dimensions);
    if (meshNormals->get_Length() > 0 || meshTangents->get_Length() > 0)
    {
        const Vector2 texel = def->texelSize;
        const Vector3 p0 = (*def->positions)[0];
        const Vector3 p3 = (*def->positions)[3];
        const Vector3 lo(p0.x * dimensions.x * texel.x * scale.x, p0.y * dimensions.y * texel.y * scale.y, 0.0f);
        const Vector3 hi(p3.x * dimensions.x * texel.x * scale.x, p3.y * dimensions.y * texel.y * scale.y, 0.0f);
        skrimSpriteMeshBuilder::InterpolateNormals(meshPositions.Get(), lo, hi, def->normals.Get(), def->tangents.Get(),
                                                   meshNormals.Get(), meshTangents.Get());
    }
    FillMeshColors(meshColors.Get());
    if (mesh == nullptr)
        mesh = ownmesh::NewMesh();
    else
        mesh->Clear(false);
    mesh->set_vertices(meshPositions.Get());
    mesh->set_colors32(meshColors.Get());
    mesh->set_uv(meshUvs.Get());
    mesh->set_normals(meshNormals.Get());
    mesh->set_tangents(meshTangents.Get());
    mesh->set_triangles(meshIndices.Get());
    ownmesh::ApplySortedBounds(mesh.Get(), sortingOrder);
    ownmesh::Attach(this, mesh.Get());
    UpdateCollider();
    ApplyMaterial();
}

void skrimTiledSprite::UpdateGeometry_Impl()
{
    Build();
}

void skrimTiledSprite::UpdateVertices_Impl()
{
    Build();
}

void skrimTiledSprite::FillMeshColors(Array<Color32>* colors)
{
    Ref<skrimSpriteInfo> def = get_CurrentSprite();
    int32_t n = 0, m = 0;
    skrimSpriteMeshBuilder::CountTiledGeometry(n, m, def.Get(), dimensions);
    skrimSpriteMeshBuilder::FillSpriteColors(colors, 0, n, color, activeCollection->premultipliedAlpha);
}

void skrimTiledSprite::RefreshColors()
{
    if (meshColors == nullptr || meshColors->get_Length() == 0 || mesh == nullptr)
    {
        Build();
        return;
    }
    FillMeshColors(meshColors.Get());
    mesh->set_colors32(meshColors.Get());
}

void skrimTiledSprite::UpdateColors_Impl()
{
    RefreshColors();
}

void skrimTiledSprite::UpdateCollider_Impl()
{
    if (createBoxCollider)
        ownmesh::FitBox(this, boundsCenter, boundsExtents);
}

void skrimTiledSprite::SetupCollider_Impl()
{
    UpdateCollider();
}

void skrimTiledSprite::ApplyMaterial_Impl()
{
    Ref<OrvelEngine::Renderer> renderer = CachedRenderer();
    Ref<skrimSpriteInfo> r = get_CurrentSprite();
    ownmesh::ApplyRecordMaterial(renderer.Get(), r.Get());
}

int32_t skrimTiledSprite::VertexCount_Impl()
{
    return kTiledReportedVertices;
}

void skrimTiledSprite::ReshapeBounds_Impl(Vector3 dMin, Vector3 dMax)
{
    Ref<skrimSpriteInfo> r = managed::NullCheck(get_CurrentSprite().Get());
    set_Dimensions(ownmesh::ReshapeDimensions(this, r.Get(), dimensions, anchor, dMin, dMax));
}
} // namespace Skrimkit
