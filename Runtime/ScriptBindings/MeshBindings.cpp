// The native bodies behind the script-side Mesh, MeshFilter, Renderer and QualitySettings. Edits of a
// mesh that is not readable log the call's message with the mesh's name and change nothing. Renderer
// material slots hold instance IDs: the getters of `material(s)` give the renderer its own copies, the
// shared forms and the setters do not.
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Image/ColorRGBAf.h"
#include "Runtime/Math/AABB.h"
#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshFilter.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Objects/ObjectDefines.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Log.h"

using Orvel::Material;

namespace
{
// The script's Vector3, Vector2, Vector4, Color, Color32 and Bounds have the engine's layouts.
static_assert(sizeof(Vector3f) == 12 && sizeof(Vector2f) == 8 && sizeof(Vector4f) == 16);
static_assert(sizeof(ColorRGBAf) == 16 && sizeof(ColorRGBA32) == 4 && sizeof(AABB) == 24);

int32_t QualitySettings_GetQualityLevel()
{
    return GetQualitySettings().GetCurrentIndex();
}

// ---- MeshFilter ----

ScriptingObjectPtr MeshFilter_Get_Mesh(ScriptingObjectPtr self)
{
    return ScriptingWrapperFor(GetNativeOrThrow<MeshFilter>(self)->GetOwnMesh());
}

void MeshFilter_Set_Mesh(ScriptingObjectPtr self, ScriptingObjectPtr value)
{
    GetNativeOrThrow<MeshFilter>(self)->SetSharedMeshObject(ScriptingObjectToNative<Mesh>(value));
}

ScriptingObjectPtr MeshFilter_Get_SharedMesh(ScriptingObjectPtr self)
{
    return ScriptingWrapperFor(PPtrBase::Resolve(GetNativeOrThrow<MeshFilter>(self)->GetSharedMesh()));
}

// The ID is stored as it is, even a destroyed mesh's: the reference stays as the script made it.
void MeshFilter_Set_SharedMesh(ScriptingObjectPtr self, ScriptingObjectPtr value)
{
    GetNativeOrThrow<MeshFilter>(self)->SetSharedMesh(GetInstanceIDFromScriptingWrapper(value));
}

// ---- Mesh ----

void Mesh_Internal_Create(ScriptingObjectPtr self)
{
    Mesh* mesh = static_cast<Mesh*>(ProduceObjectOfClass<Mesh>(kMemBaseObject, kCreateObjectDefault));
    Object::AssignNewInstanceID(mesh);
    mesh->Reset();
    ConnectScriptingWrapperToObject(self, mesh);
    mesh->FinishLoad(4);
}

// The mesh when it may be edited; otherwise null after the call's message, formatted with its name.
Mesh* MeshReadableOrLog(ScriptingObjectPtr self, const char* messageFormat)
{
    Mesh* mesh = GetNativeOrThrow<Mesh>(self);
    if (mesh->IsReadable())
        return mesh;
    ErrorStringObject(Format(messageFormat, mesh->GetName()).c_str(), mesh->GetInstanceID());
    return nullptr;
}

void Mesh_Clear(ScriptingObjectPtr self, bool keepVertexLayout)
{
    GetNativeOrThrow<Mesh>(self)->Clear(keepVertexLayout);
}

void Mesh_Set_Vertices(ScriptingObjectPtr self, ScriptingArrayPtr values)
{
    if (Mesh* mesh = MeshReadableOrLog(self, "Not allowed to access vertices on mesh '%s'"))
        mesh->SetVertices(ScriptingArrayValues<Vector3f>(values), ScriptingArrayLength(values));
}

void Mesh_Set_Normals(ScriptingObjectPtr self, ScriptingArrayPtr values)
{
    if (Mesh* mesh = MeshReadableOrLog(self, "Not allowed to access normals on mesh '%s'"))
        mesh->SetNormals(ScriptingArrayValues<Vector3f>(values), ScriptingArrayLength(values));
}

void Mesh_Set_Tangents(ScriptingObjectPtr self, ScriptingArrayPtr values)
{
    if (Mesh* mesh = MeshReadableOrLog(self, "Not allowed to access tangents on mesh '%s'"))
        mesh->SetTangents(ScriptingArrayValues<Vector4f>(values), ScriptingArrayLength(values));
}

void Mesh_Set_Uv(ScriptingObjectPtr self, ScriptingArrayPtr values)
{
    if (Mesh* mesh = MeshReadableOrLog(self, "Not allowed to access uv on mesh '%s'"))
        mesh->SetUV(0, ScriptingArrayValues<Vector2f>(values), ScriptingArrayLength(values));
}

void Mesh_Set_Uv2(ScriptingObjectPtr self, ScriptingArrayPtr values)
{
    if (Mesh* mesh = MeshReadableOrLog(self, "Not allowed to access uv2 on mesh '%s'"))
        mesh->SetUV(1, ScriptingArrayValues<Vector2f>(values), ScriptingArrayLength(values));
}

void Mesh_Set_Colors(ScriptingObjectPtr self, ScriptingArrayPtr values)
{
    if (Mesh* mesh = MeshReadableOrLog(self, "Not allowed to access colors on mesh '%s'"))
        mesh->SetColors(reinterpret_cast<const Vector4f*>(ScriptingArrayValues<ColorRGBAf>(values)),
                        ScriptingArrayLength(values));
}

void Mesh_Set_Colors32(ScriptingObjectPtr self, ScriptingArrayPtr values)
{
    if (Mesh* mesh = MeshReadableOrLog(self, "Not allowed to access colors on mesh '%s'"))
        mesh->SetColors32(ScriptingArrayValues<ColorRGBA32>(values), ScriptingArrayLength(values));
}

void Mesh_Get_Bounds(ScriptingObjectPtr self, AABB* out)
{
    *out = GetNativeOrThrow<Mesh>(self)->GetBounds();
}

void Mesh_Set_Bounds(ScriptingObjectPtr self, const AABB* value)
{
    GetNativeOrThrow<Mesh>(self)->SetBounds(*value);
}

void Mesh_RecalculateBounds(ScriptingObjectPtr self)
{
    if (Mesh* mesh = MeshReadableOrLog(self, "Not allowed to call RecalculateBounds() on mesh '%s'"))
        mesh->RecalculateBounds();
}

void Mesh_RecalculateNormals(ScriptingObjectPtr self)
{
    if (Mesh* mesh = MeshReadableOrLog(self, "Not allowed to call RecalculateNormals() on mesh '%s'"))
        mesh->RecalculateNormals();
}

const uint32_t* MeshTriangleIndices(ScriptingArrayPtr values)
{
    static_assert(sizeof(int32_t) == sizeof(uint32_t));
    return reinterpret_cast<const uint32_t*>(ScriptingArrayValues<int32_t>(values));
}

void Mesh_Set_Triangles(ScriptingObjectPtr self, ScriptingArrayPtr values)
{
    if (Mesh* mesh = MeshReadableOrLog(self, "Not allowed to access triangles on mesh '%s'"))
    {
        mesh->SetSubMeshCount(1, true);
        mesh->SetTriangles(MeshTriangleIndices(values), ScriptingArrayLength(values), 0);
    }
}

// A negative submesh is as far out of range as one past the end, and answers alike.
void Mesh_SetTriangles(ScriptingObjectPtr self, ScriptingArrayPtr values, int32_t submesh)
{
    Mesh* mesh = MeshReadableOrLog(self, "Not allowed to call SetTriangles() on mesh '%s'");
    if (mesh == nullptr)
        return;
    if (submesh < 0)
    {
        ErrorStringObject("Failed setting triangles. Submesh index is out of bounds.", mesh->GetInstanceID());
        return;
    }
    mesh->SetTriangles(MeshTriangleIndices(values), ScriptingArrayLength(values), static_cast<uint32_t>(submesh));
}

int32_t Mesh_Get_VertexCount(ScriptingObjectPtr self)
{
    return static_cast<int32_t>(GetNativeOrThrow<Mesh>(self)->GetVertexCount());
}

// The count is checked before the mesh: a negative one only logs, even on a destroyed mesh.
void Mesh_Set_SubMeshCount(ScriptingObjectPtr self, int32_t count)
{
    if (count < 0)
    {
        ErrorString("subMeshCount can't be set to negative value");
        return;
    }
    GetNativeOrThrow<Mesh>(self)->SetSubMeshCount(static_cast<uint32_t>(count), true);
}

void Mesh_MarkDynamic(ScriptingObjectPtr self)
{
    Mesh* mesh = GetNativeOrThrow<Mesh>(self);
    if (mesh->IsReadable())
        mesh->MarkDynamic();
}

// ---- Renderer ----

ScriptingObjectPtr Renderer_Get_Material(ScriptingObjectPtr self)
{
    return ScriptingWrapperFor(GetNativeOrThrow<Renderer>(self)->GetMaterialInstance(0));
}

void Renderer_Set_Material(ScriptingObjectPtr self, ScriptingObjectPtr value)
{
    Renderer* renderer = GetNativeOrThrow<Renderer>(self);
    const int count = renderer->GetMaterialCount();
    renderer->SetMaterialCount(count < 2 ? 1 : count);
    PPtr<Material> material;
    material.SetInstanceID(GetInstanceIDFromScriptingWrapper(value));
    renderer->SetMaterial(material, 0);
}

ScriptingObjectPtr Renderer_Get_SharedMaterial(ScriptingObjectPtr self)
{
    Renderer* renderer = GetNativeOrThrow<Renderer>(self);
    if (renderer->GetMaterialCount() == 0)
        return nullptr;
    return ScriptingWrapperFor(PPtrBase::Resolve(renderer->GetMaterial(0).GetInstanceID()));
}

// Replaces the list; elements that name no live object leave their slot empty.
void RendererStoreMaterials(Renderer& renderer, ScriptingArrayPtr values)
{
    const int32_t count = static_cast<int32_t>(ScriptingArrayLength(values));
    renderer.SetMaterialCount(count);
    for (int32_t i = 0; i < count; ++i)
    {
        const int32_t id = GetInstanceIDFromScriptingWrapper(ScriptingArrayGetElementRef(values, i));
        PPtr<Material> material;
        material.SetInstanceID(PPtrBase::Resolve(id) != nullptr ? id : 0);
        renderer.SetMaterial(material, i);
    }
}

void Renderer_Set_SharedMaterials(ScriptingObjectPtr self, ScriptingArrayPtr values)
{
    RendererStoreMaterials(*GetNativeOrThrow<Renderer>(self), values);
}

ScriptingArrayRef Renderer_Get_Materials(ScriptingObjectPtr self)
{
    Renderer* renderer = GetNativeOrThrow<Renderer>(self);
    std::vector<Object*> materials;
    const int count = renderer->GetMaterialCount();
    for (int i = 0; i < count; ++i)
        materials.push_back(renderer->GetMaterialInstance(i));
    return NativeObjectsToScriptingArray(GetScriptingManager()->ClassIDToScriptingClass(Material::kClassID),
                                         materials);
}

void Renderer_Set_Materials(ScriptingObjectPtr self, ScriptingArrayPtr values)
{
    Renderer* renderer = GetNativeOrThrow<Renderer>(self);
    if (values == nullptr)
        RaiseNullReferenceException("material array is null");
    RendererStoreMaterials(*renderer, values);
}

void Renderer_Get_Bounds(ScriptingObjectPtr self, AABB* out)
{
    AABB bounds(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f));
    if (!CalculateWorldAABB(*GetComponentGameObjectOrThrow(self), bounds))
        bounds = AABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f));
    *out = bounds;
}

void Renderer_Set_SortingLayerName(ScriptingObjectPtr self, ScriptingStringPtr name)
{
    GetNativeOrThrow<Renderer>(self)->SetSortingLayerName(ScriptingStringToCpp(name));
}

int32_t Renderer_Get_SortingLayerID(ScriptingObjectPtr self)
{
    return static_cast<int32_t>(GetNativeOrThrow<Renderer>(self)->GetSortingLayerID());
}

int32_t Renderer_Get_SortingOrder(ScriptingObjectPtr self)
{
    return GetNativeOrThrow<Renderer>(self)->GetSortingOrder();
}

// Kept in 16 bits, as the sorting key stores it.
void Renderer_Set_SortingOrder(ScriptingObjectPtr self, int32_t order)
{
    GetNativeOrThrow<Renderer>(self)->SetSortingOrder(static_cast<int16_t>(order));
}

void RegisterMeshBindings()
{
    RegisterInternalCall("OrvelEngine.QualitySettings::GetQualityLevel", &QualitySettings_GetQualityLevel);
    RegisterInternalCall("OrvelEngine.MeshFilter::get_mesh", &MeshFilter_Get_Mesh);
    RegisterInternalCall("OrvelEngine.MeshFilter::set_mesh", &MeshFilter_Set_Mesh);
    RegisterInternalCall("OrvelEngine.MeshFilter::get_sharedMesh", &MeshFilter_Get_SharedMesh);
    RegisterInternalCall("OrvelEngine.MeshFilter::set_sharedMesh", &MeshFilter_Set_SharedMesh);
    RegisterInternalCall("OrvelEngine.Mesh::Internal_Create", &Mesh_Internal_Create);
    RegisterInternalCall("OrvelEngine.Mesh::Clear", &Mesh_Clear);
    RegisterInternalCall("OrvelEngine.Mesh::set_vertices", &Mesh_Set_Vertices);
    RegisterInternalCall("OrvelEngine.Mesh::set_normals", &Mesh_Set_Normals);
    RegisterInternalCall("OrvelEngine.Mesh::set_tangents", &Mesh_Set_Tangents);
    RegisterInternalCall("OrvelEngine.Mesh::set_uv", &Mesh_Set_Uv);
    RegisterInternalCall("OrvelEngine.Mesh::set_uv2", &Mesh_Set_Uv2);
    RegisterInternalCall("OrvelEngine.Mesh::set_colors", &Mesh_Set_Colors);
    RegisterInternalCall("OrvelEngine.Mesh::set_colors32", &Mesh_Set_Colors32);
    RegisterInternalCall("OrvelEngine.Mesh::INTERNAL_get_bounds", &Mesh_Get_Bounds);
    RegisterInternalCall("OrvelEngine.Mesh::INTERNAL_set_bounds", &Mesh_Set_Bounds);
    RegisterInternalCall("OrvelEngine.Mesh::RecalculateBounds", &Mesh_RecalculateBounds);
    RegisterInternalCall("OrvelEngine.Mesh::RecalculateNormals", &Mesh_RecalculateNormals);
    RegisterInternalCall("OrvelEngine.Mesh::set_triangles", &Mesh_Set_Triangles);
    RegisterInternalCall("OrvelEngine.Mesh::SetTriangles", &Mesh_SetTriangles);
    RegisterInternalCall("OrvelEngine.Mesh::get_vertexCount", &Mesh_Get_VertexCount);
    RegisterInternalCall("OrvelEngine.Mesh::set_subMeshCount", &Mesh_Set_SubMeshCount);
    RegisterInternalCall("OrvelEngine.Mesh::MarkDynamic", &Mesh_MarkDynamic);
    RegisterInternalCall("OrvelEngine.Renderer::get_material", &Renderer_Get_Material);
    RegisterInternalCall("OrvelEngine.Renderer::set_material", &Renderer_Set_Material);
    RegisterInternalCall("OrvelEngine.Renderer::get_sharedMaterial", &Renderer_Get_SharedMaterial);
    RegisterInternalCall("OrvelEngine.Renderer::set_sharedMaterials", &Renderer_Set_SharedMaterials);
    RegisterInternalCall("OrvelEngine.Renderer::get_materials", &Renderer_Get_Materials);
    RegisterInternalCall("OrvelEngine.Renderer::set_materials", &Renderer_Set_Materials);
    RegisterInternalCall("OrvelEngine.Renderer::INTERNAL_get_bounds", &Renderer_Get_Bounds);
    RegisterInternalCall("OrvelEngine.Renderer::set_sortingLayerName", &Renderer_Set_SortingLayerName);
    RegisterInternalCall("OrvelEngine.Renderer::get_sortingLayerID", &Renderer_Get_SortingLayerID);
    RegisterInternalCall("OrvelEngine.Renderer::get_sortingOrder", &Renderer_Get_SortingOrder);
    RegisterInternalCall("OrvelEngine.Renderer::set_sortingOrder", &Renderer_Set_SortingOrder);
}

const bool s_MeshBindingsAdded = [] {
    AddInternalCallRegistration(&RegisterMeshBindings);
    return true;
}();
} // namespace
