// The mesh filter and mesh renderer classes' registration, with the slots they fill below them: the batcher's
// mesh drawer, the filtered-mesh branch of the bounds queries and the meshes a camera pass keeps alive.
#include "Runtime/GfxDevice/DrawBatcher.h"
#include "Runtime/Meshes/BlendshapePropertyBinding.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshFilter.h"
#include "Runtime/Meshes/MeshRenderer.h"
#include "Runtime/Meshes/SkinnedMeshRenderer.h"
#include "Runtime/Objects/LibraryClassRegistration.h"
#include "Runtime/Rendering/CameraPassScope.h"
#include "Runtime/Scene/GameObject.h"

namespace
{
bool FilteredMeshBounds(Orvel::GameObject& gameObject, AABB& out)
{
    const MeshFilter* filter = gameObject.QueryComponent<MeshFilter>();
    const Mesh* mesh = filter != nullptr ? PPtr<Mesh>(filter->GetSharedMesh()).Get() : nullptr;
    if (mesh == nullptr)
        return false;
    out = mesh->GetBounds();
    return true;
}

void InitializeMeshRendererClass()
{
    MeshRenderer::InitializeClass();
    DrawBatcher::SetDrawer(kRendererMesh, &MeshRenderer::DrawBatch);
    SetFilteredMeshBoundsFunction(&FilteredMeshBounds);
    // A mesh destroyed while a camera draws it goes when the pass ends.
    AddPassDeferredClass(Mesh::kClassID);
}

void CleanupMeshRendererClass()
{
    if (DrawBatcher::GetDrawer(kRendererMesh) == &MeshRenderer::DrawBatch)
        DrawBatcher::SetDrawer(kRendererMesh, nullptr);
    SetFilteredMeshBoundsFunction(nullptr);
    RemovePassDeferredClass(Mesh::kClassID);
}

void InitializeSkinnedMeshRendererClass()
{
    SkinnedMeshRenderer::InitializeClass();
    RegisterBlendshapePropertyBinding();
}

void CleanupSkinnedMeshRendererClass()
{
    CleanupBlendshapePropertyBinding();
    SkinnedMeshRenderer::CleanupClass();
}

void RegisterMeshRenderingClasses()
{
    REGISTER_CLASS_CALLBACKS(MeshFilter, &MeshFilter::InitializeClass, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(MeshRenderer, &InitializeMeshRendererClass, nullptr, &CleanupMeshRendererClass);
    REGISTER_CLASS_CALLBACKS(SkinnedMeshRenderer, &InitializeSkinnedMeshRendererClass, nullptr,
                             &CleanupSkinnedMeshRendererClass);
}
} // namespace

ORVEL_REGISTER_LIBRARY_CLASSES(RegisterMeshRenderingClasses);
