#include "Runtime/Terrain/Tree.h"

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Meshes/MeshRenderer.h"
#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/Rendering/WindZone.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Shaders/RendererPropertyBlock.h"

Tree::Tree(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}

Tree::~Tree() = default;

void Tree::InitializeClass() { RegisterMessageMethod<Tree, &Tree::OnWillRenderObject>(kOnWillRenderObject); }

uint32_t Tree::GetWantedMessages() { return kWantsWillRenderMessage; }

void Tree::OnWillRenderObject()
{
    Orvel::GameObject* gameObject = GetGameObjectPtr();
    // Mesh renderers only: a skinned tree gets no wind.
    MeshRenderer* renderer = gameObject != nullptr ? gameObject->QueryComponentExact<MeshRenderer>() : nullptr;
    Orvel::Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    if (renderer == nullptr || transform == nullptr)
        return;
    const Vector4f wind = ComputeWindAtBounds(GetWindZones(), renderer->GetWorldAABB());
    const Vector3f local = RotateVectorByQuat(Inverse(transform->GetRotation()), Vector3f(wind.x, wind.y, wind.z));
    static const int windID = Vitrail::FastPropertyName("_Wind").index;
    // The block is emptied and refilled before every draw; reusing it keeps the draw free of allocations.
    RendererPropertyBlock& block = renderer->GetPropertyBlock();
    block.Clear();
    const float value[4] = {local.x, local.y, local.z, wind.w};
    block.AddVector(windID, value);
    renderer->ComputeCustomPropertiesHash();
}

IMPLEMENT_OBJECT_CLASS(Tree)
IMPLEMENT_OBJECT_SERIALIZE(Tree)
