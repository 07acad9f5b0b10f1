#include "Toolkits/Skrimkit/Sprites/skrimClippedSprite.h"

#include "ScriptAPI/ComponentAttributes.h"
#include "Toolkits/Skrimkit/Sprites/skrimOwnMesh.h"
#include "Toolkits/Skrimkit/Sprites/skrimSprite.h"
#include "Toolkits/Skrimkit/Sprites/skrimSpriteMeshBuilder.h"

namespace Skrimkit
{
using managed::Array;
using managed::Ref;
using namespace managed::literals;
using OrvelEngine::Color32;
using OrvelEngine::Rect;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;
using OrvelEngine::Vector4;

ORVEL_DEFINE_CLASS(skrimClippedSprite, skrimBaseSprite, "Assembly-CSharp-firstpass.dll", "", "skrimClippedSprite")
{
    c.Attribute<OrvelEngine::ComponentMenuAttribute>([](System::Object* attribute) {
        static_cast<OrvelEngine::ComponentMenuAttribute*>(attribute)->Ctor("Skrimkit/Sprite/skrimClippedSprite"_s);
    });
}

namespace
{
constexpr int32_t kClippedVertices = 4;

bool ClippedIsQuad(skrimSpriteInfo* r)
{
    return r->positions != nullptr && r->positions->get_Length() == kClippedVertices && !r->complexGeometry;
}
} // namespace

void skrimClippedSprite::Ctor()
{
    skrimBaseSprite::Ctor();
    clipTopRight = Vector2(1.0f, 1.0f);
}

Rect skrimClippedSprite::get_ClipRect()
{
    clipRectCache = Rect(clipBottomLeft.x, clipBottomLeft.y, clipTopRight.x - clipBottomLeft.x,
                         clipTopRight.y - clipBottomLeft.y);
    return clipRectCache;
}

void skrimClippedSprite::set_ClipRect(Rect value)
{
    set_clipBottomLeft(Vector2(value.x, value.y));
    set_clipTopRight(Vector2(value.x + value.width, value.y + value.height));
}

Vector2 skrimClippedSprite::get_clipBottomLeft()
{
    return clipBottomLeft;
}

void skrimClippedSprite::set_clipBottomLeft(Vector2 value)
{
    if (!(value != clipBottomLeft))
        return;
    clipBottomLeft = value;
    Build();
    UpdateCollider();
}

Vector2 skrimClippedSprite::get_clipTopRight()
{
    return clipTopRight;
}

void skrimClippedSprite::set_clipTopRight(Vector2 value)
{
    if (!(value != clipTopRight))
        return;
    clipTopRight = value;
    Build();
    UpdateCollider();
}

bool skrimClippedSprite::get_CreateBoxCollider()
{
    return createBoxCollider;
}

void skrimClippedSprite::set_CreateBoxCollider(bool value)
{
    if (value == createBoxCollider)
        return;
    createBoxCollider = value;
    UpdateCollider();
}

void skrimClippedSprite::Awake()
{
    skrimBaseSprite::Awake();
    mesh = ownmesh::NewMesh();
    ownmesh::Attach(this, mesh.Get());
    if (collection != nullptr)
    {
        if (spriteId < 0 || spriteId >= collection->get_Count())
            spriteId = 0;
        Build();
    }
}

void skrimClippedSprite::OnDestroy()
{
    if (mesh != nullptr)
        OrvelEngine::Object::Destroy(mesh.Get());
}

void skrimClippedSprite::SetGeometry()
{
    Ref<skrimSpriteInfo> r = managed::NullCheck(get_CurrentSprite().Get());
    float offsetZ = 0.0f, halfDepth = 0.5f;
    ownmesh::BoxDepth(boxCollider.Get(), offsetZ, halfDepth);
    Vector3 centre, extents;
    skrimSpriteMeshBuilder::FillClippedGeometry(meshPositions.Get(), meshUvs.Get(), 0, centre, extents, r.Get(), scale,
                                                clipBottomLeft, clipTopRight, offsetZ, halfDepth);
    boxCenter = centre;
    boxExtents = extents;
    if (meshNormals->get_Length() > 0 || meshTangents->get_Length() > 0)
        skrimSpriteMeshBuilder::InterpolateNormals(meshPositions.Get(), (*meshPositions)[0], (*meshPositions)[3],
                                                   r->normals.Get(), r->tangents.Get(), meshNormals.Get(),
                                                   meshTangents.Get());
    if (!ClippedIsQuad(r.Get()))
        for (int32_t i = 0; i < meshPositions->get_Length(); ++i)
            (*meshPositions)[i] = Vector3(0.0f, 0.0f, 0.0f);
}

void skrimClippedSprite::SetColors()
{
    Ref<skrimSpriteInfo> r = managed::NullCheck(get_CurrentSprite().Get());
    if (r->positions == nullptr || r->positions->get_Length() != kClippedVertices)
        return;
    skrimSpriteMeshBuilder::FillSpriteColors(meshColors.Get(), 0, kClippedVertices, color,
                                             activeCollection->premultipliedAlpha);
}

void skrimClippedSprite::Build_Impl()
{
    Ref<skrimSpriteInfo> r = managed::NullCheck(get_CurrentSprite().Get());
    meshUvs = Array<Vector2>::New(kClippedVertices);
    meshPositions = Array<Vector3>::New(kClippedVertices);
    meshColors = Array<Color32>::New(kClippedVertices);
    meshNormals = ownmesh::OptionalArray<Vector3>(r->normals.Get(), kClippedVertices);
    meshTangents = ownmesh::OptionalArray<Vector4>(r->tangents.Get(), kClippedVertices);
    SetGeometry();
    SetColors();
    if (mesh == nullptr)
        mesh = ownmesh::NewMesh();
    else
        mesh->Clear();
    mesh->set_vertices(meshPositions.Get());
    mesh->set_colors32(meshColors.Get());
    mesh->set_uv(meshUvs.Get());
    mesh->set_normals(meshNormals.Get());
    mesh->set_tangents(meshTangents.Get());
    Ref<Array<int32_t>> indices = Array<int32_t>::New(6);
    skrimSpriteMeshBuilder::FillClippedIndices(indices.Get(), 0, 0, r.Get());
    mesh->set_triangles(indices.Get());
    ownmesh::ApplySortedBounds(mesh.Get(), sortingOrder);
    ownmesh::Attach(this, mesh.Get());
    UpdateCollider();
    ApplyMaterial();
}

void skrimClippedSprite::UpdateGeometry_Impl()
{
    if (meshPositions == nullptr || meshPositions->get_Length() == 0 || mesh == nullptr)
    {
        Build();
        return;
    }
    SetGeometry();
    mesh->set_vertices(meshPositions.Get());
    mesh->set_uv(meshUvs.Get());
    mesh->set_normals(meshNormals.Get());
    mesh->set_tangents(meshTangents.Get());
    ownmesh::ApplySortedBounds(mesh.Get(), sortingOrder);
}

void skrimClippedSprite::UpdateVertices_Impl()
{
    UpdateGeometry_Impl();
}

void skrimClippedSprite::UpdateColors_Impl()
{
    if (meshColors == nullptr || meshColors->get_Length() == 0 || mesh == nullptr)
    {
        Build();
        return;
    }
    SetColors();
    mesh->set_colors32(meshColors.Get());
}

void skrimClippedSprite::UpdateCollider_Impl()
{
    if (createBoxCollider)
        ownmesh::FitBox(this, boxCenter, boxExtents);
}

void skrimClippedSprite::SetupCollider_Impl()
{
    UpdateCollider();
}

void skrimClippedSprite::ApplyMaterial_Impl()
{
    Ref<OrvelEngine::Renderer> renderer = CachedRenderer();
    Ref<skrimSpriteInfo> r = get_CurrentSprite();
    ownmesh::ApplyRecordMaterial(renderer.Get(), r.Get());
}

int32_t skrimClippedSprite::VertexCount_Impl()
{
    return kClippedVertices;
}

void skrimClippedSprite::ReshapeBounds_Impl(Vector3 dMin, Vector3 dMax)
{
    skrimSprite::ReshapeByScale(this, dMin, dMax);
}
} // namespace Skrimkit
