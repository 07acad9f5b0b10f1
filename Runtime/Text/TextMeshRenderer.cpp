#include "Runtime/Text/TextMeshRenderer.h"

#include "Runtime/Meshes/MeshRenderer.h"
#include "Runtime/Scene/GameObject.h"

bool HasTextMeshRenderer(Orvel::GameObject& gameObject)
{
    return gameObject.FindComponentExact(MeshRenderer::kClassID) != nullptr;
}

void SetTextMeshOnRenderer(Orvel::GameObject& gameObject, Mesh* mesh)
{
    auto* renderer = static_cast<MeshRenderer*>(gameObject.FindComponentExact(MeshRenderer::kClassID));
    if (renderer != nullptr && mesh != nullptr)
        renderer->SetSharedMesh(mesh->GetInstanceID());
}
