#pragma once
// The component naming the mesh its game object shows: it hands the mesh to the game object's mesh renderer
// and mesh particle emitter, and makes the filter's own copy of it on request.
#include <cstdint>

#include "Runtime/Objects/PPtr.h"
#include "Runtime/Scene/Component.h"

class Mesh;

class MeshFilter : public Orvel::Component
{
    REGISTER_DERIVED_CLASS(MeshFilter, Orvel::Component, 33)
    DECLARE_OBJECT_SERIALIZE()
public:
    MeshFilter(MemLabelId label, ObjectCreationMode mode);

    static void InitializeClass();

    void FinishLoad(int32_t mode) override;

    int32_t GetSharedMesh() const { return m_Mesh.GetInstanceID(); }
    // Stores the mesh and hands it to the renderer and the emitter, even when they hold it already.
    void SetSharedMesh(int32_t meshID);
    void SetSharedMeshObject(Mesh* mesh);
    // The filter's own mesh: a copy of the shared one made once (or an empty mesh named after the filter).
    Mesh* GetOwnMesh();
    // Hands the mesh to the renderer and the emitter that do not hold it yet.
    void PushMesh();

    // The mesh reference of mesh particle emitters (classes deriving from 87), kept by the particle module.
    typedef int32_t (*EmitterMeshGetter)(Orvel::Component& emitter);
    typedef void (*EmitterMeshSetter)(Orvel::Component& emitter, int32_t meshID);
    static void SetEmitterMeshFunctions(EmitterMeshGetter getter, EmitterMeshSetter setter);

private:
    PPtr<Mesh> m_Mesh;
};
