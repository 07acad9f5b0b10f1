#pragma once
// OrvelEngine.Renderer: what draws a game object. `material` and `materials` give this renderer's own
// copies (made on first use, so edits touch this object only); `sharedMaterial` and `sharedMaterials`
// are the materials as assigned.
#include <cstdint>

#include "Platform/Managed/Array.h"
#include "ScriptAPI/Component.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Math/Bounds.h"

namespace OrvelEngine
{
class Renderer : public Component
{
    ORVEL_CLASS(Renderer)
public:
    managed::Ref<Material> get_material();
    ORVEL_EXPOSE(get_material);
    // Replaces the first slot; the other slots stay, and there is at least one.
    void set_material(Material* value);
    ORVEL_EXPOSE(set_material);
    managed::Ref<Material> get_sharedMaterial();
    ORVEL_EXPOSE(get_sharedMaterial);
    // Replaces the whole list; null empties it.
    void set_sharedMaterials(managed::Array<Material>* value);
    ORVEL_EXPOSE(set_sharedMaterials);
    managed::Ref<managed::Array<Material>> get_materials();
    ORVEL_EXPOSE(get_materials);
    // As set_sharedMaterials, but null raises.
    void set_materials(managed::Array<Material>* value);
    ORVEL_EXPOSE(set_materials);

    Bounds get_bounds();
    ORVEL_EXPOSE(get_bounds);

    // An unknown name (or null) selects the default layer.
    void set_sortingLayerName(System::String* value);
    ORVEL_EXPOSE(set_sortingLayerName);
    int32_t get_sortingLayerID();
    ORVEL_EXPOSE(get_sortingLayerID);
    // Kept in 16 bits.
    int32_t get_sortingOrder();
    ORVEL_EXPOSE(get_sortingOrder);
    void set_sortingOrder(int32_t value);
    ORVEL_EXPOSE(set_sortingOrder);
};

// The renderer of a mesh filter's mesh; scripts add it by type and use what every renderer offers.
class MeshRenderer : public Renderer
{
    ORVEL_CLASS(MeshRenderer)
};
} // namespace OrvelEngine
