#include "ScriptAPI/RenderTexture.h"

#include "Platform/Managed/InternalCalls.h"

namespace OrvelEngine
{
ORVEL_DEFINE_CLASS(RenderTexture, Texture, "OrvelEngine.dll", "OrvelEngine", "RenderTexture")
{
    c.Sealed();
}

int32_t RenderTexture::get_width_Impl()
{
    return Internal_GetWidth(this);
}

int32_t RenderTexture::get_height_Impl()
{
    return Internal_GetHeight(this);
}

int32_t RenderTexture::Internal_GetWidth(RenderTexture* texture)
{
    return ORVEL_ICALL(int32_t (*)(RenderTexture*),
                       "OrvelEngine.RenderTexture::Internal_GetWidth(OrvelEngine.RenderTexture)")(texture);
}

int32_t RenderTexture::Internal_GetHeight(RenderTexture* texture)
{
    return ORVEL_ICALL(int32_t (*)(RenderTexture*),
                       "OrvelEngine.RenderTexture::Internal_GetHeight(OrvelEngine.RenderTexture)")(texture);
}
} // namespace OrvelEngine
