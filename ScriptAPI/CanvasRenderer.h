#pragma once
// OrvelEngine.CanvasRenderer: the geometry, tint, material and mask flag one canvas element hands to its
// canvas. Scripts give at most 65535 vertices: a longer list is emptied (with a warning), a larger size
// counts as none.
#include <cstdint>

#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/Component.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/UIVertex.h"

namespace OrvelEngine
{
class Material;
class Texture;

class CanvasRenderer : public Component
{
    ORVEL_CLASS(CanvasRenderer)
public:
    static constexpr int32_t kMaxVertices = 65535;

    void SetColor(Color color);
    ORVEL_EXPOSE(SetColor);
    Color GetColor();
    ORVEL_EXPOSE(GetColor);
    void set_isMask(bool value);
    ORVEL_EXPOSE(set_isMask);
    // A material or texture that is gone counts as none.
    void SetMaterial(Material* material, Texture* texture);
    ORVEL_EXPOSE(SetMaterial);
    void SetVertices(System::Collections::Generic::List<UIVertex>* vertices);
    ORVEL_EXPOSE_AS(SetVertices, void (CanvasRenderer::*)(System::Collections::Generic::List<UIVertex>*));
    // The smaller of size and the array's length; a negative size counts as none.
    void SetVertices(managed::Array<UIVertex>* vertices, int32_t size);
    ORVEL_EXPOSE_AS(SetVertices, void (CanvasRenderer::*)(managed::Array<UIVertex>*, int32_t));
    void Clear();
    ORVEL_EXPOSE(Clear);
    // The depth the batching gave; -1 while the renderer is in no batch.
    int32_t get_absoluteDepth();
    ORVEL_EXPOSE(get_absoluteDepth);

private:
    void WarnVertexLimit();
};
} // namespace OrvelEngine
