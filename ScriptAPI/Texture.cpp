#include "ScriptAPI/Texture.h"

#include "Platform/Managed/InternalCalls.h"

namespace OrvelEngine
{
ORVEL_DEFINE_ENUM(FilterMode, "OrvelEngine.dll", "OrvelEngine", "FilterMode");
ORVEL_DEFINE_CLASS(Texture, Object, "OrvelEngine.dll", "OrvelEngine", "Texture") {}

int32_t Texture::get_width_Impl()
{
    return Internal_GetWidth(this);
}

int32_t Texture::get_height_Impl()
{
    return Internal_GetHeight(this);
}

void Texture::set_filterMode(FilterMode value)
{
    ORVEL_ICALL(void (*)(Texture*, int32_t), "OrvelEngine.Texture::set_filterMode(OrvelEngine.FilterMode)")(
        this, static_cast<int32_t>(value));
}

int32_t Texture::Internal_GetWidth(Texture* texture)
{
    return ORVEL_ICALL(int32_t (*)(Texture*), "OrvelEngine.Texture::Internal_GetWidth(OrvelEngine.Texture)")(texture);
}

int32_t Texture::Internal_GetHeight(Texture* texture)
{
    return ORVEL_ICALL(int32_t (*)(Texture*), "OrvelEngine.Texture::Internal_GetHeight(OrvelEngine.Texture)")(
        texture);
}
} // namespace OrvelEngine
