#include "ScriptAPI/Math/Color32.h"

#include "Platform/Bcl/Formatting.h"
#include "Platform/Managed/Arithmetic.h"
#include "ScriptAPI/Math/ValueSupport.h"

namespace OrvelEngine
{
ORVEL_DEFINE_STRUCT(Color32, "OrvelEngine.dll", "OrvelEngine", "Color32")
{
    mathvalues::UseValueToStringWhenBoxed(c);
}

namespace
{
// A NaN channel goes through the runtime's conversion, which gives 0 where a plain cast is undefined.
uint8_t ChannelByte(float value)
{
    if (value < 0.0f)
        return 0;
    return managed::ConvToByte((value > 1.0f ? 1.0f : value) * 255.0f);
}
} // namespace

Color32::Color32(Color c) : r(ChannelByte(c.r)), g(ChannelByte(c.g)), b(ChannelByte(c.b)), a(ChannelByte(c.a)) {}

Color32::operator Color() const { return Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f); }

managed::Ref<System::String> Color32::ToString() const
{
    return bcl::Format(ORVEL_STR("Color32({0}, {1}, {2}, {3})"), r, g, b, a);
}
} // namespace OrvelEngine
