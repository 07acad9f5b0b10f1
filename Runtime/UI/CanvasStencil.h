#pragma once
// The two hidden stencil materials of a mask renderer: one writes the mask's stencil bit where the mask
// draws, the other clears it again after the mask's subtree.
#include <cstdint>

namespace Orvel
{
class Material;
}

struct CanvasStencilMaterials
{
    int32_t mask = 0;
    int32_t unmask = 0;
};

// Copies of the material (hide flags 13) with the stencil values derived from its "_Stencil".
CanvasStencilMaterials CreateCanvasStencilMaterials(Orvel::Material& material);
// The stencil value as a whole number: NaN is 0, out-of-range values saturate.
int32_t CanvasStencilValue(float value);
