#pragma once
// OrvelEngine.Mesh: vertex channels, triangles and bounds of an engine mesh, built and edited from
// scripts. Every member reaches the native mesh through an internal call; a mesh that is not readable
// refuses edits with a logged error.
#include <cstdint>

#include "Platform/Managed/Array.h"
#include "ScriptAPI/Math/Bounds.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Color32.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Math/Vector4.h"
#include "ScriptAPI/Object.h"

namespace OrvelEngine
{
class Mesh : public Object
{
    ORVEL_CLASS(Mesh)
public:
    // A new, empty, readable mesh.
    void Ctor() { Internal_Create(this); }
    static void Internal_Create(Mesh* mono);

    void Clear(bool keepVertexLayout);
    ORVEL_EXPOSE_AS(Clear, void (Mesh::*)(bool));
    void Clear() { Clear(true); }

    void set_vertices(managed::Array<Vector3>* value);
    ORVEL_EXPOSE(set_vertices);
    void set_normals(managed::Array<Vector3>* value);
    ORVEL_EXPOSE(set_normals);
    void set_tangents(managed::Array<Vector4>* value);
    ORVEL_EXPOSE(set_tangents);
    void set_uv(managed::Array<Vector2>* value);
    ORVEL_EXPOSE(set_uv);
    void set_uv2(managed::Array<Vector2>* value);
    ORVEL_EXPOSE(set_uv2);
    void set_colors(managed::Array<Color>* value);
    ORVEL_EXPOSE(set_colors);
    void set_colors32(managed::Array<Color32>* value);
    ORVEL_EXPOSE(set_colors32);

    Bounds get_bounds();
    ORVEL_EXPOSE(get_bounds);
    void set_bounds(Bounds value);
    ORVEL_EXPOSE(set_bounds);
    void RecalculateBounds();
    ORVEL_EXPOSE(RecalculateBounds);
    void RecalculateNormals();
    ORVEL_EXPOSE(RecalculateNormals);

    // Replaces every submesh with one triangle list.
    void set_triangles(managed::Array<int32_t>* value);
    ORVEL_EXPOSE(set_triangles);
    // The triangle list of one existing submesh; the submesh count stays.
    void SetTriangles(managed::Array<int32_t>* triangles, int32_t submesh);
    ORVEL_EXPOSE(SetTriangles);

    int32_t get_vertexCount();
    ORVEL_EXPOSE(get_vertexCount);
    void set_subMeshCount(int32_t value);
    ORVEL_EXPOSE(set_subMeshCount);
    void MarkDynamic();
    ORVEL_EXPOSE(MarkDynamic);
};
} // namespace OrvelEngine
