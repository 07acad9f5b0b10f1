#include "Runtime/Objects/PPtr.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/UI/Canvas.h"

// The two materials every canvas element without its own draws with: made on first use and kept.

namespace
{
// Hidden and not saved.
constexpr uint32_t kCanvasDefaultMaterialHideFlags = 13;

int32_t s_DefaultCanvasMaterialID = 0;
int32_t s_DefaultCanvasTextMaterialID = 0;

Orvel::Material* CanvasDefaultMaterialFor(int32_t& id, const char* shaderName, const char* materialName)
{
    if (Orvel::Material* existing = PPtr<Orvel::Material>(id).Get())
        return existing;
    ScriptMapper* mapper = GetScriptMapper();
    // A shader the mapper does not know gives what material creation makes of a missing shader.
    Shader* shader = mapper != nullptr ? mapper->FindShader(shaderName) : nullptr;
    Orvel::Material* material = Orvel::Material::CreateMaterial(shader, kCanvasDefaultMaterialHideFlags);
    if (material == nullptr)
        return nullptr;
    material->SetName(materialName);
    id = material->GetInstanceID();
    return material;
}
} // namespace

Orvel::Material* Canvas::GetDefaultCanvasMaterial()
{
    return CanvasDefaultMaterialFor(s_DefaultCanvasMaterialID, "UI/Default", "Default UI Material");
}

Orvel::Material* Canvas::GetDefaultCanvasTextMaterial()
{
    return CanvasDefaultMaterialFor(s_DefaultCanvasTextMaterialID, "UI/Default Font", "Default Text Material");
}
