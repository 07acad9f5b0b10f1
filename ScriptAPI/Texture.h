#pragma once
// OrvelEngine.Texture: the base of the script-side textures, with their size and filter mode. The
// width and height are virtual: render textures answer from their own fields.
#include <cstdint>

#include "ScriptAPI/Object.h"

namespace OrvelEngine
{
enum class FilterMode : int32_t
{
    Point = 0,
    Bilinear = 1,
    Trilinear = 2,
};
ORVEL_DECLARE_ENUM(FilterMode);

class Texture : public Object
{
    ORVEL_CLASS(Texture)
public:
    int32_t get_width() { return ORVEL_VIRTUAL_CALL(get_width); }
    int32_t get_height() { return ORVEL_VIRTUAL_CALL(get_height); }
    int32_t get_width_Impl();
    ORVEL_EXPOSE_OVERRIDE(get_width);
    int32_t get_height_Impl();
    ORVEL_EXPOSE_OVERRIDE(get_height);
    void set_filterMode(FilterMode value);
    ORVEL_EXPOSE(set_filterMode);

    static int32_t Internal_GetWidth(Texture* texture);
    static int32_t Internal_GetHeight(Texture* texture);
};
} // namespace OrvelEngine
