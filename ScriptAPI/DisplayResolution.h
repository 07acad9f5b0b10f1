#pragma once
// OrvelEngine.DisplayResolution: a width, a height and a refresh rate. Nothing in the player fills one.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"

namespace OrvelEngine
{
struct DisplayResolution
{
    ORVEL_STRUCT(DisplayResolution)
    ORVEL_DECLARE_FIELD_WITH(m_Width, (.Private()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(m_Height, (.Private()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(m_RefreshRate, (.Private()), int32_t);

    int32_t get_width() const { return m_Width; }
    ORVEL_EXPOSE(get_width);
    void set_width(int32_t value) { m_Width = value; }
    ORVEL_EXPOSE(set_width);
    int32_t get_height() const { return m_Height; }
    ORVEL_EXPOSE(get_height);
    void set_height(int32_t value) { m_Height = value; }
    ORVEL_EXPOSE(set_height);
    int32_t get_refreshRate() const { return m_RefreshRate; }
    ORVEL_EXPOSE(get_refreshRate);
    void set_refreshRate(int32_t value) { m_RefreshRate = value; }
    ORVEL_EXPOSE(set_refreshRate);
};
} // namespace OrvelEngine
