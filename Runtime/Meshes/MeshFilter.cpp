#include "Runtime/Meshes/MeshFilter.h"

#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshRenderer.h"
#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Serialize/FieldRenameRegistry.h"

namespace
{
// Mesh particle emitters derive from this class.
constexpr int32_t kMeshFilterEmitterClassID = 87;
// The meta flag of the stored mesh reference.
constexpr uint32_t kMeshFilterMeshFieldFlags = 0x800;

MeshFilter::EmitterMeshGetter s_EmitterMeshGetter = nullptr;
MeshFilter::EmitterMeshSetter s_EmitterMeshSetter = nullptr;

Orvel::Component* MeshFilterEmitter(Orvel::GameObject& gameObject)
{
    if (s_EmitterMeshGetter == nullptr || s_EmitterMeshSetter == nullptr)
        return nullptr;
    return gameObject.FindComponentByClass(kMeshFilterEmitterClassID);
}
} // namespace

MeshFilter::MeshFilter(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}

void MeshFilter::InitializeClass()
{
    RegisterMessageMethod<MeshFilter, &MeshFilter::PushMesh>(kOnDidAddComponent);
    RegisterFieldRename("MeshFilter", "m_LodMesh", "m_Mesh");
}

void MeshFilter::SetEmitterMeshFunctions(EmitterMeshGetter getter, EmitterMeshSetter setter)
{
    s_EmitterMeshGetter = getter;
    s_EmitterMeshSetter = setter;
}

void MeshFilter::FinishLoad(int32_t mode)
{
    Component::FinishLoad(mode);
    PushMesh();
}

void MeshFilter::SetSharedMesh(int32_t meshID)
{
    m_Mesh = PPtr<Mesh>(meshID);
    Orvel::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr)
        return;
    if (auto* renderer = static_cast<MeshRenderer*>(gameObject->FindComponentExact(MeshRenderer::kClassID)))
        renderer->SetSharedMesh(meshID);
    if (Orvel::Component* emitter = MeshFilterEmitter(*gameObject))
        s_EmitterMeshSetter(*emitter, meshID);
}

void MeshFilter::SetSharedMeshObject(Mesh* mesh) { SetSharedMesh(mesh != nullptr ? mesh->GetInstanceID() : 0); }

Mesh* MeshFilter::GetOwnMesh()
{
    Mesh* own = Mesh::CopyForOwner(m_Mesh.Get(), *this);
    if (own != nullptr && own->GetInstanceID() != m_Mesh.GetInstanceID())
        SetSharedMesh(own->GetInstanceID());
    return own;
}

void MeshFilter::PushMesh()
{
    Orvel::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr)
        return;
    const int32_t meshID = m_Mesh.GetInstanceID();
    if (auto* renderer = static_cast<MeshRenderer*>(gameObject->FindComponentExact(MeshRenderer::kClassID)))
        if (renderer->GetSharedMeshID() != meshID)
            renderer->SetSharedMesh(meshID);
    if (Orvel::Component* emitter = MeshFilterEmitter(*gameObject))
        if (s_EmitterMeshGetter(*emitter) != meshID)
            s_EmitterMeshSetter(*emitter, meshID);
}

template <class TransferFunction>
void MeshFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Mesh, "m_Mesh", kMeshFilterMeshFieldFlags);
}

IMPLEMENT_OBJECT_CLASS(MeshFilter)
IMPLEMENT_OBJECT_SERIALIZE(MeshFilter)
