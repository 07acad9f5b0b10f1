#pragma once
// OrvelEngine.MeshFilter: the mesh a game object's mesh renderer draws. `mesh` is the filter's own
// copy (made on first use); `sharedMesh` is the mesh as assigned, shared with whoever else uses it.
#include "ScriptAPI/Component.h"
#include "ScriptAPI/Mesh.h"

namespace OrvelEngine
{
class MeshFilter : public Component
{
    ORVEL_CLASS(MeshFilter)
public:
    managed::Ref<Mesh> get_mesh();
    ORVEL_EXPOSE(get_mesh);
    void set_mesh(Mesh* value);
    ORVEL_EXPOSE(set_mesh);
    managed::Ref<Mesh> get_sharedMesh();
    ORVEL_EXPOSE(get_sharedMesh);
    void set_sharedMesh(Mesh* value);
    ORVEL_EXPOSE(set_sharedMesh);
};
} // namespace OrvelEngine
