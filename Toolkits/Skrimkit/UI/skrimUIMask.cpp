#include "Toolkits/Skrimkit/UI/skrimUIMask.h"

#include <cmath>

#include "Platform/Managed/Array.h"
#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Bounds.h"
#include "ScriptAPI/Mesh.h"
#include "ScriptAPI/Transform.h"

namespace Skrimkit
{
using managed::Array;
using managed::Ref;
using namespace managed::literals;
using OrvelEngine::Object;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;

ORVEL_DEFINE_CLASS(skrimUIMask, OrvelEngine::MonoBehaviour, "Assembly-CSharp-firstpass.dll", "", "skrimUIMask")
{
    c.Attribute<OrvelEngine::ComponentMenuAttribute>([](System::Object* attribute) {
        static_cast<OrvelEngine::ComponentMenuAttribute*>(attribute)->Ctor("Skrimkit/UI/Core/skrimUIMask"_s);
    });
}

namespace
{
constexpr int32_t kNotSavedHideFlags = 4;

// Two triangles facing a camera that looks along +z.
Ref<Array<int32_t>> QuadTriangles()
{
    Ref<Array<int32_t>> triangles = Array<int32_t>::New(6);
    const int32_t order[6] = {0, 3, 1, 2, 3, 0};
    for (int32_t i = 0; i < 6; ++i)
        (*triangles)[i] = order[i];
    return triangles;
}

Ref<Array<Vector2>> QuadUVs()
{
    Ref<Array<Vector2>> uvs = Array<Vector2>::New(4);
    (*uvs)[0] = Vector2(0, 0);
    (*uvs)[1] = Vector2(1, 0);
    (*uvs)[2] = Vector2(0, 1);
    (*uvs)[3] = Vector2(1, 1);
    return uvs;
}

void FillQuad(OrvelEngine::Mesh* mesh, Vector2 corner, Vector2 size, float depth)
{
    Ref<Array<Vector3>> vertices = Array<Vector3>::New(4);
    (*vertices)[0] = Vector3(corner.x, corner.y, -depth);
    (*vertices)[1] = Vector3(corner.x + size.x, corner.y, -depth);
    (*vertices)[2] = Vector3(corner.x, corner.y + size.y, -depth);
    (*vertices)[3] = Vector3(corner.x + size.x, corner.y + size.y, -depth);
    mesh->Clear();
    mesh->set_vertices(vertices.Get());
    mesh->set_uv(QuadUVs().Get());
    mesh->set_triangles(QuadTriangles().Get());
    // Flat at z 0, from the corner across the size.
    mesh->set_bounds(OrvelEngine::Bounds(Vector3(corner.x + size.x / 2, corner.y + size.y / 2, 0), Vector3(size.x, size.y, 0)));
}
} // namespace

void skrimUIMask::Ctor()
{
    anchor = 4;
    size = Vector2(1, 1);
    depth = 1.0f;
    createBoxCollider = true;
}

Vector2 skrimUIMask::AnchorFraction(int32_t value)
{
    if (value < 0 || value > 8)
        return Vector2(0, 0);
    // Rows of three from the lower left: lower, middle, upper; columns left, centre, right.
    static const float kFractions[3] = {0.0f, 0.5f, 1.0f};
    return Vector2(kFractions[value % 3], kFractions[value / 3]);
}

void skrimUIMask::Build()
{
    if (!Object::op_Implicit(cachedMeshFilter.Get()))
        cachedMeshFilter = GetComponent<OrvelEngine::MeshFilter>();
    const Vector2 f = AnchorFraction(anchor);
    const Vector2 corner(-f.x * size.x, -f.y * size.y);
    Ref<OrvelEngine::MeshFilter> filter = cachedMeshFilter;
    if (Object::op_Implicit(filter.Get()))
    {
        Ref<OrvelEngine::Mesh> mesh = filter->get_sharedMesh();
        if (!Object::op_Implicit(mesh.Get()))
        {
            mesh = managed::New<OrvelEngine::Mesh>();
            mesh->set_hideFlags(kNotSavedHideFlags);
            FillQuad(mesh.Get(), corner, size, depth);
            filter->set_sharedMesh(mesh.Get());
        }
        else
            FillQuad(mesh.Get(), corner, size, depth);
    }
    if (!Object::op_Implicit(cachedBoxCollider.Get()))
        cachedBoxCollider = GetComponent<OrvelEngine::BoxCollider>();
    Ref<OrvelEngine::BoxCollider> box = cachedBoxCollider;
    if (createBoxCollider)
    {
        if (!Object::op_Implicit(box.Get()))
        {
            box = get_gameObject()->AddComponent<OrvelEngine::BoxCollider>();
            cachedBoxCollider = box;
        }
        box->set_center(Vector3(corner.x + size.x / 2, corner.y + size.y / 2, -depth));
        box->set_size(Vector3(size.x, size.y, kColliderThickness));
    }
    else if (Object::op_Implicit(box.Get()))
    {
        Object::Destroy(box.Get());
        cachedBoxCollider = nullptr;
    }
}

void skrimUIMask::ReshapeBounds(Vector3 dMin, Vector3 dMax)
{
    const Vector2 f = AnchorFraction(anchor);
    const Vector2 old(-f.x * size.x, -f.y * size.y);
    const Vector2 resized(size.x + dMax.x - dMin.x, size.y + dMax.y - dMin.y);
    auto nearZero = [](float v) { return std::fabs(v) < 1e-6f; };
    const Vector2 corner(nearZero(size.x) ? 0.0f : resized.x * old.x / size.x,
                         nearZero(size.y) ? 0.0f : resized.y * old.y / size.y);
    Ref<OrvelEngine::Transform> node = get_transform();
    const Vector3 shift(old.x + dMin.x - corner.x, old.y + dMin.y - corner.y, 0.0f);
    node->set_position(node->TransformPoint(shift));
    size = resized;
    Build();
}

void skrimUIMask::Awake()
{
    Build();
}

void skrimUIMask::OnDestroy()
{
    Ref<OrvelEngine::MeshFilter> filter = GetComponent<OrvelEngine::MeshFilter>();
    if (Object::op_Implicit(filter.Get()) && Object::op_Implicit(filter->get_sharedMesh().Get()))
        Object::Destroy(filter->get_sharedMesh().Get());
}
} // namespace Skrimkit
