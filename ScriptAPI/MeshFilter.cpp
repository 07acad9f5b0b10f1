#include "ScriptAPI/MeshFilter.h"

#include "Platform/Managed/InternalCalls.h"

namespace OrvelEngine
{
using managed::Ref;

ORVEL_DEFINE_CLASS(MeshFilter, Component, "OrvelEngine.dll", "OrvelEngine", "MeshFilter")
{
    c.Sealed();
}

Ref<Mesh> MeshFilter::get_mesh()
{
    return ORVEL_ICALL(Mesh* (*)(MeshFilter*), "OrvelEngine.MeshFilter::get_mesh()")(this);
}

void MeshFilter::set_mesh(Mesh* value)
{
    ORVEL_ICALL(void (*)(MeshFilter*, Mesh*), "OrvelEngine.MeshFilter::set_mesh(OrvelEngine.Mesh)")(this, value);
}

Ref<Mesh> MeshFilter::get_sharedMesh()
{
    return ORVEL_ICALL(Mesh* (*)(MeshFilter*), "OrvelEngine.MeshFilter::get_sharedMesh()")(this);
}

void MeshFilter::set_sharedMesh(Mesh* value)
{
    ORVEL_ICALL(void (*)(MeshFilter*, Mesh*), "OrvelEngine.MeshFilter::set_sharedMesh(OrvelEngine.Mesh)")(this, value);
}
} // namespace OrvelEngine
