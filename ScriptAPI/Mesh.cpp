#include "ScriptAPI/Mesh.h"

#include "Platform/Managed/InternalCalls.h"

namespace OrvelEngine
{
ORVEL_DEFINE_CLASS(Mesh, Object, "OrvelEngine.dll", "OrvelEngine", "Mesh")
{
    c.Sealed();
}

void Mesh::Internal_Create(Mesh* mono)
{
    ORVEL_ICALL(void (*)(Mesh*), "OrvelEngine.Mesh::Internal_Create(OrvelEngine.Mesh)")(mono);
}

void Mesh::Clear(bool keepVertexLayout)
{
    ORVEL_ICALL(void (*)(Mesh*, bool), "OrvelEngine.Mesh::Clear(System.Boolean)")(this, keepVertexLayout);
}

void Mesh::set_vertices(managed::Array<Vector3>* value)
{
    ORVEL_ICALL(void (*)(Mesh*, managed::Array<Vector3>*), "OrvelEngine.Mesh::set_vertices(OrvelEngine.Vector3[])")(
        this, value);
}

void Mesh::set_normals(managed::Array<Vector3>* value)
{
    ORVEL_ICALL(void (*)(Mesh*, managed::Array<Vector3>*), "OrvelEngine.Mesh::set_normals(OrvelEngine.Vector3[])")(
        this, value);
}

void Mesh::set_tangents(managed::Array<Vector4>* value)
{
    ORVEL_ICALL(void (*)(Mesh*, managed::Array<Vector4>*), "OrvelEngine.Mesh::set_tangents(OrvelEngine.Vector4[])")(
        this, value);
}

void Mesh::set_uv(managed::Array<Vector2>* value)
{
    ORVEL_ICALL(void (*)(Mesh*, managed::Array<Vector2>*), "OrvelEngine.Mesh::set_uv(OrvelEngine.Vector2[])")(this,
                                                                                                            value);
}

void Mesh::set_uv2(managed::Array<Vector2>* value)
{
    ORVEL_ICALL(void (*)(Mesh*, managed::Array<Vector2>*), "OrvelEngine.Mesh::set_uv2(OrvelEngine.Vector2[])")(this,
                                                                                                             value);
}

void Mesh::set_colors(managed::Array<Color>* value)
{
    ORVEL_ICALL(void (*)(Mesh*, managed::Array<Color>*), "OrvelEngine.Mesh::set_colors(OrvelEngine.Color[])")(this,
                                                                                                            value);
}

void Mesh::set_colors32(managed::Array<Color32>* value)
{
    ORVEL_ICALL(void (*)(Mesh*, managed::Array<Color32>*), "OrvelEngine.Mesh::set_colors32(OrvelEngine.Color32[])")(
        this, value);
}

Bounds Mesh::get_bounds()
{
    Bounds value{};
    ORVEL_ICALL(void (*)(Mesh*, Bounds*), "OrvelEngine.Mesh::INTERNAL_get_bounds(OrvelEngine.Bounds&)")(this, &value);
    return value;
}

void Mesh::set_bounds(Bounds value)
{
    ORVEL_ICALL(void (*)(Mesh*, Bounds*), "OrvelEngine.Mesh::INTERNAL_set_bounds(OrvelEngine.Bounds&)")(this, &value);
}

void Mesh::RecalculateBounds()
{
    ORVEL_ICALL(void (*)(Mesh*), "OrvelEngine.Mesh::RecalculateBounds()")(this);
}

void Mesh::RecalculateNormals()
{
    ORVEL_ICALL(void (*)(Mesh*), "OrvelEngine.Mesh::RecalculateNormals()")(this);
}

void Mesh::set_triangles(managed::Array<int32_t>* value)
{
    ORVEL_ICALL(void (*)(Mesh*, managed::Array<int32_t>*), "OrvelEngine.Mesh::set_triangles(System.Int32[])")(this,
                                                                                                            value);
}

void Mesh::SetTriangles(managed::Array<int32_t>* triangles, int32_t submesh)
{
    ORVEL_ICALL(void (*)(Mesh*, managed::Array<int32_t>*, int32_t),
                "OrvelEngine.Mesh::SetTriangles(System.Int32[],System.Int32)")(this, triangles, submesh);
}

int32_t Mesh::get_vertexCount()
{
    return ORVEL_ICALL(int32_t (*)(Mesh*), "OrvelEngine.Mesh::get_vertexCount()")(this);
}

void Mesh::set_subMeshCount(int32_t value)
{
    ORVEL_ICALL(void (*)(Mesh*, int32_t), "OrvelEngine.Mesh::set_subMeshCount(System.Int32)")(this, value);
}

void Mesh::MarkDynamic()
{
    ORVEL_ICALL(void (*)(Mesh*), "OrvelEngine.Mesh::MarkDynamic()")(this);
}
} // namespace OrvelEngine
