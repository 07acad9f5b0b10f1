#include "ScriptAPI/Renderer.h"

#include "Platform/Managed/InternalCalls.h"

namespace OrvelEngine
{
using managed::Ref;

ORVEL_DEFINE_CLASS(Renderer, Component, "OrvelEngine.dll", "OrvelEngine", "Renderer") {}
ORVEL_DEFINE_CLASS(MeshRenderer, Renderer, "OrvelEngine.dll", "OrvelEngine", "MeshRenderer") {}

Ref<Material> Renderer::get_material()
{
    return ORVEL_ICALL(Material* (*)(Renderer*), "OrvelEngine.Renderer::get_material()")(this);
}

void Renderer::set_material(Material* value)
{
    ORVEL_ICALL(void (*)(Renderer*, Material*), "OrvelEngine.Renderer::set_material(OrvelEngine.Material)")(this,
                                                                                                          value);
}

Ref<Material> Renderer::get_sharedMaterial()
{
    return ORVEL_ICALL(Material* (*)(Renderer*), "OrvelEngine.Renderer::get_sharedMaterial()")(this);
}

void Renderer::set_sharedMaterials(managed::Array<Material>* value)
{
    ORVEL_ICALL(void (*)(Renderer*, managed::Array<Material>*),
                "OrvelEngine.Renderer::set_sharedMaterials(OrvelEngine.Material[])")(this, value);
}

Ref<managed::Array<Material>> Renderer::get_materials()
{
    Ref<System::Array> materials =
        ORVEL_ICALL(Ref<System::Array> (*)(Renderer*), "OrvelEngine.Renderer::get_materials()")(this);
    return managed::Cast<managed::Array<Material>>(materials);
}

void Renderer::set_materials(managed::Array<Material>* value)
{
    ORVEL_ICALL(void (*)(Renderer*, managed::Array<Material>*),
                "OrvelEngine.Renderer::set_materials(OrvelEngine.Material[])")(this, value);
}

Bounds Renderer::get_bounds()
{
    Bounds value{};
    ORVEL_ICALL(void (*)(Renderer*, Bounds*), "OrvelEngine.Renderer::INTERNAL_get_bounds(OrvelEngine.Bounds&)")(
        this, &value);
    return value;
}

void Renderer::set_sortingLayerName(System::String* value)
{
    ORVEL_ICALL(void (*)(Renderer*, System::String*), "OrvelEngine.Renderer::set_sortingLayerName(System.String)")(
        this, value);
}

int32_t Renderer::get_sortingLayerID()
{
    return ORVEL_ICALL(int32_t (*)(Renderer*), "OrvelEngine.Renderer::get_sortingLayerID()")(this);
}

int32_t Renderer::get_sortingOrder()
{
    return ORVEL_ICALL(int32_t (*)(Renderer*), "OrvelEngine.Renderer::get_sortingOrder()")(this);
}

void Renderer::set_sortingOrder(int32_t value)
{
    ORVEL_ICALL(void (*)(Renderer*, int32_t), "OrvelEngine.Renderer::set_sortingOrder(System.Int32)")(this, value);
}
} // namespace OrvelEngine
