#include "Runtime/Input/InputSlots.h"

namespace
{
constexpr int32_t kDefaultScreenWidth = 640;
constexpr int32_t kDefaultScreenHeight = 1136;
constexpr float kDefaultDeviceDPI = 326.0f;

InputSlots s_Slots = {};
} // namespace

InputSlots& GetInputSlots() { return s_Slots; }

int32_t GetInputScreenWidth() { return s_Slots.getScreenWidth != nullptr ? s_Slots.getScreenWidth() : kDefaultScreenWidth; }

int32_t GetInputScreenHeight()
{
    return s_Slots.getScreenHeight != nullptr ? s_Slots.getScreenHeight() : kDefaultScreenHeight;
}

float GetInputDeviceDPI() { return s_Slots.getDeviceDPI != nullptr ? s_Slots.getDeviceDPI() : kDefaultDeviceDPI; }
