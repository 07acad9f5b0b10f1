// The native body behind the script-side Graphics: a texture drawn through a material into a render texture,
// as an image filter's "OnRenderImage" writes its destination.
#include <cstdint>

#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Rendering/Blit.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/Texture.h"

namespace
{
void Graphics_Internal_BlitMaterial(ScriptingObjectPtr source, ScriptingObjectPtr destination,
                                    ScriptingObjectPtr material, int32_t pass)
{
    // A null material or a pass it does not have is refused there with its message.
    BlitWithMaterial(ScriptingObjectToNative<Texture>(source), ScriptingObjectToNative<RenderTexture>(destination),
                     ScriptingObjectToNative<Orvel::Material>(material), pass, true);
}

void RegisterGraphicsBindings()
{
    RegisterInternalCall("OrvelEngine.Graphics::Internal_BlitMaterial", &Graphics_Internal_BlitMaterial);
}

const bool s_GraphicsBindingsAdded = [] {
    AddInternalCallRegistration(&RegisterGraphicsBindings);
    return true;
}();
} // namespace
