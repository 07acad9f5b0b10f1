#include "Toolkits/Skrimkit/Sprites/skrimSlicedSprite.h"

#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Mathf.h"
#include "Toolkits/Skrimkit/Sprites/skrimOwnMesh.h"

namespace Skrimkit
{
using managed::Array;
using managed::Ref;
using namespace managed::literals;
using OrvelEngine::Color32;
using OrvelEngine::Mathf;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;
using OrvelEngine::Vector4;
using System::String;

ORVEL_DEFINE_CLASS(skrimSlicedSprite, skrimBaseSprite, "Assembly-CSharp-firstpass.dll", "", "skrimSlicedSprite")
{
    c.Attribute<OrvelEngine::ComponentMenuAttribute>([](System::Object* attribute) {
        static_cast<OrvelEngine::ComponentMenuAttribute*>(attribute)->Ctor("Skrimkit/Sprite/skrimSlicedSprite"_s);
    });
}

namespace
{
constexpr int32_t kSlicedVertices = 16;

bool SlicedNear(float c, float v, float s)
{
    return Mathf::Abs(c - v) / s < 0.01f;
}
} // namespace

void skrimSlicedSprite::Ctor()
{
    skrimBaseSprite::Ctor();
    dimensions = Vector2(50.0f, 50.0f);
    anchor = skrimSpriteAnchor::BottomLeft;
    borderTop = borderBottom = borderLeft = borderRight = 0.2f;
}

Vector2 skrimSlicedSprite::get_dimensions()
{
    return dimensions;
}

void skrimSlicedSprite::set_dimensions(Vector2 value)
{
    if (!(value != dimensions))
        return;
    dimensions = value;
    UpdateVertices();
    UpdateCollider();
}

skrimSpriteAnchor skrimSlicedSprite::get_anchor()
{
    return anchor;
}

void skrimSlicedSprite::set_anchor(skrimSpriteAnchor value)
{
    if (value == anchor)
        return;
    anchor = value;
    UpdateVertices();
    UpdateCollider();
}

bool skrimSlicedSprite::get_BorderOnly()
{
    return borderOnly;
}

void skrimSlicedSprite::set_BorderOnly(bool value)
{
    if (value == borderOnly)
        return;
    borderOnly = value;
    if (mesh != nullptr)
    {
        FillIndices();
        mesh->set_triangles(meshIndices.Get());
    }
}

bool skrimSlicedSprite::get_MakeBoxCollider()
{
    return makeBoxCollider;
}

void skrimSlicedSprite::set_MakeBoxCollider(bool value)
{
    if (value == makeBoxCollider)
        return;
    makeBoxCollider = value;
    UpdateCollider();
}

void skrimSlicedSprite::SetBorder(float left, float bottom, float right, float top)
{
    if (left == borderLeft && bottom == borderBottom && right == borderRight && top == borderTop)
        return;
    borderLeft = left;
    borderBottom = bottom;
    borderRight = right;
    borderTop = top;
    UpdateVertices();
}

void skrimSlicedSprite::Awake()
{
    skrimBaseSprite::Awake();
    mesh = ownmesh::NewMesh();
    ownmesh::Attach(this, mesh.Get());
    Ref<OrvelEngine::GameObject> owner = get_gameObject();
    if (boxCollider == nullptr)
        boxCollider = owner->GetComponent<OrvelEngine::BoxCollider>();
    if (boxCollider2D == nullptr)
        boxCollider2D = owner->GetComponent<OrvelEngine::BoxCollider2D>();
    if (collection != nullptr)
    {
        ResolveActiveCollection();
        if (spriteId < 0 || spriteId >= activeCollection->get_Count())
            spriteId = 0;
        Build();
    }
}

void skrimSlicedSprite::OnDestroy()
{
    if (mesh != nullptr)
        OrvelEngine::Object::Destroy(mesh.Get());
}

void skrimSlicedSprite::FillGeometry()
{
    Ref<skrimSpriteInfo> r = managed::NullCheck(get_CurrentSprite().Get());
    float offsetZ = 0.0f, halfDepth = 0.5f;
    ownmesh::BoxDepth(boxCollider.Get(), offsetZ, halfDepth);
    Vector3 centre, extents;
    skrimSpriteMeshBuilder::FillSlicedGeometry(meshPositions.Get(), meshUvs.Get(), 0, centre, extents, r.Get(), anchor,
                                               scale, dimensions, Vector2(borderLeft, borderBottom),
                                               Vector2(borderRight, borderTop), offsetZ, halfDepth);
    boxCentre = centre;
    boxExtents = extents;
    if (meshNormals->get_Length() > 0 || meshTangents->get_Length() > 0)
        skrimSpriteMeshBuilder::InterpolateNormals(meshPositions.Get(), (*meshPositions)[0], (*meshPositions)[15],
                                                   r->normals.Get(), r->tangents.Get(), meshNormals.Get(),
                                                   meshTangents.Get());
    if (r->positions == nullptr || r->positions->get_Length() != 4 || r->complexGeometry)
        for (int32_t i = 0; i < meshPositions->get_Length(); ++i)
            (*meshPositions)[i] = Vector3(0.0f, 0.0f, 0.0f);
}

void skrimSlicedSprite::FillIndices()
{
    Ref<skrimSpriteInfo> r = managed::NullCheck(get_CurrentSprite().Get());
    meshIndices = Array<int32_t>::New(borderOnly ? 48 : 54);
    skrimSpriteMeshBuilder::FillSlicedIndices(meshIndices.Get(), 0, 0, r.Get(), borderOnly);
}

void skrimSlicedSprite::FillColors()
{
    skrimSpriteMeshBuilder::FillSpriteColors(meshColors.Get(), 0, kSlicedVertices, color,
                                             activeCollection->premultipliedAlpha);
}

void skrimSlicedSprite::Build_Impl()
{
    if (legacyScaleMode)
        ConvertLegacyScale();
    Ref<skrimSpriteInfo> r = managed::NullCheck(get_CurrentSprite().Get());
    meshUvs = Array<Vector2>::New(kSlicedVertices);
    meshPositions = Array<Vector3>::New(kSlicedVertices);
    meshColors = Array<Color32>::New(kSlicedVertices);
    meshNormals = ownmesh::OptionalArray<Vector3>(r->normals.Get(), kSlicedVertices);
    meshTangents = ownmesh::OptionalArray<Vector4>(r->tangents.Get(), kSlicedVertices);
    FillIndices();
    FillGeometry();
    FillColors();
    if (mesh == nullptr)
        mesh = ownmesh::NewMesh();
    else
        mesh->Clear();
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

void skrimSlicedSprite::UpdateVertices_Impl()
{
    if (meshPositions == nullptr || mesh == nullptr)
    {
        Build();
        return;
    }
    FillGeometry();
    mesh->set_vertices(meshPositions.Get());
    mesh->set_uv(meshUvs.Get());
    mesh->set_normals(meshNormals.Get());
    mesh->set_tangents(meshTangents.Get());
    ownmesh::ApplySortedBounds(mesh.Get(), sortingOrder);
    UpdateCollider();
}

void skrimSlicedSprite::UpdateGeometry_Impl()
{
    UpdateVertices_Impl();
}

void skrimSlicedSprite::UpdateColors_Impl()
{
    if (meshColors == nullptr || mesh == nullptr)
    {
        Build();
        return;
    }
    FillColors();
    mesh->set_colors32(meshColors.Get());
}

void skrimSlicedSprite::UpdateCollider_Impl()
{
    if (makeBoxCollider)
        ownmesh::FitBox(this, boxCentre, boxExtents);
}

void skrimSlicedSprite::SetupCollider_Impl()
{
    UpdateCollider();
}

void skrimSlicedSprite::ApplyMaterial_Impl()
{
    Ref<OrvelEngine::Renderer> renderer = CachedRenderer();
    Ref<skrimSpriteInfo> r = get_CurrentSprite();
    ownmesh::ApplyRecordMaterial(renderer.Get(), r.Get());
}

int32_t skrimSlicedSprite::VertexCount_Impl()
{
    return kSlicedVertices;
}

// Older data sized the panel through the scale: find the anchor the record's pivot sits at and move the scale
// into the dimensions.
void skrimSlicedSprite::ConvertLegacyScale()
{
    Ref<skrimSpriteInfo> r = managed::NullCheck(get_CurrentSprite().Get());
    const OrvelEngine::Bounds bounds = r->GetBounds();
    const Vector3 c = bounds.get_center();
    const Vector3 s = bounds.get_size();
    // Columns in the order centre, right, left; rows top, middle, bottom (anchor numbers of each).
    const float columnValues[3] = {0.0f, -s.x * 0.5f, s.x * 0.5f};
    const int32_t columnAnchor[3] = {1, 2, 0};
    const float rowValues[3] = {-s.y * 0.5f, 0.0f, s.y * 0.5f};
    const int32_t rowAnchor[3] = {2, 1, 0};
    bool found = false;
    for (int32_t col = 0; col < 3 && !found; ++col)
    {
        if (!SlicedNear(c.x, columnValues[col], s.x))
            continue;
        for (int32_t row = 0; row < 3 && !found; ++row)
            if (SlicedNear(c.y, rowValues[row], s.y))
            {
                anchor = static_cast<skrimSpriteAnchor>(rowAnchor[row] * 3 + columnAnchor[col]);
                found = true;
            }
    }
    if (!found)
    {
        Ref<OrvelEngine::GameObject> owner = get_gameObject();
        Ref<String> name = owner->get_name();
        Ref<String> text = String::Concat("Sliced sprite '"_s, name.Get(),
                                          "': its sprite's pivot is at no anchor point; it is centred"_s);
        OrvelEngine::Debug::LogError(text.Get());
        anchor = skrimSpriteAnchor::Center;
    }
    dimensions = Vector2(s.x / r->texelSize.x * scale.x, s.y / r->texelSize.y * scale.y);
    scale = Vector3(1.0f, 1.0f, 1.0f);
    legacyScaleMode = false;
}

void skrimSlicedSprite::ReshapeBounds_Impl(Vector3 dMin, Vector3 dMax)
{
    Ref<skrimSpriteInfo> r = get_CurrentSprite();
    if (r == nullptr)
        return;
    set_dimensions(ownmesh::ReshapeDimensions(this, r.Get(), dimensions, anchor, dMin, dMax));
}
} // namespace Skrimkit
