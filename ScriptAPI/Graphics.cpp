#include "ScriptAPI/Graphics.h"

#include "Platform/Managed/InternalCalls.h"

namespace OrvelEngine
{
ORVEL_DEFINE_CLASS(Graphics, System::Object, "OrvelEngine.dll", "OrvelEngine", "Graphics")
{
    c.Sealed();
}

void Graphics::Blit(Texture* source, RenderTexture* destination, Material* material, int32_t pass)
{
    ORVEL_ICALL(void (*)(Texture*, RenderTexture*, Material*, int32_t),
                "OrvelEngine.Graphics::Internal_BlitMaterial(OrvelEngine.Texture,OrvelEngine.RenderTexture,"
                "OrvelEngine.Material,System.Int32)")(source, destination, material, pass);
}
} // namespace OrvelEngine
