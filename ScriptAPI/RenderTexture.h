#pragma once
// OrvelEngine.RenderTexture: a texture cameras render into; its size is read from its own fields.
#include <cstdint>

#include "ScriptAPI/Texture.h"

namespace OrvelEngine
{
class RenderTexture : public Texture
{
    ORVEL_CLASS(RenderTexture)
public:
    int32_t get_width_Impl();
    ORVEL_EXPOSE_OVERRIDE(get_width);
    int32_t get_height_Impl();
    ORVEL_EXPOSE_OVERRIDE(get_height);

    static int32_t Internal_GetWidth(RenderTexture* texture);
    static int32_t Internal_GetHeight(RenderTexture* texture);
};
} // namespace OrvelEngine
