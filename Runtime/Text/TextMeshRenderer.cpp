#include "Runtime/Text/TextMeshRenderer.h"

#include "Runtime/Scene/GameObject.h"

namespace
{
const int32_t kTextMeshRendererClassID = 23;
}

bool HasTextMeshRenderer(Orvel::GameObject& gameObject)
{
    return gameObject.FindComponentExact(kTextMeshRendererClassID) != nullptr;
}

void SetTextMeshOnRenderer(Orvel::GameObject& gameObject, Mesh* mesh)
{
    Orvel::Component* renderer = gameObject.FindComponentExact(kTextMeshRendererClassID);
    if (renderer == nullptr || mesh == nullptr)
        return;
    // The mesh renderer takes meshes once it is built.
}
