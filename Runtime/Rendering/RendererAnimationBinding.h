#pragma once
// The two animation bindings of every renderer (class 25 and its subclasses): object-reference curves on
// "m_Materials.Array.data[N]" set the material in slot N (binding type 21); float curves on "material.NAME" or
// "material.NAME.C" (C one of r g b a x y z w) write a float, a colour component or a vector component of a
// material property into the renderer's property block (binding type 22), so that shared materials stay as they are.
// Both live from the renderer class's initialisation to its cleanup.
#include <cstdint>

constexpr int32_t kRendererMaterialReferenceBindingType = 21;
constexpr int32_t kRendererMaterialPropertyBindingType = 22;

// The material-property attribute: bits 30-31 the kind, 28-29 the component, 0-27 the property.
enum RendererPropertyKind : uint32_t
{
    kRendererPropertyVector = 0,
    kRendererPropertyColor = 1,
    kRendererPropertyFloat = 2,
};

void RegisterRendererAnimationBindings();
void CleanupRendererAnimationBindings();
