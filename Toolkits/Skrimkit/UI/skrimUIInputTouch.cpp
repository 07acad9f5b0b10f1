#include "Toolkits/Skrimkit/UI/skrimUIInputTouch.h"

#include "Platform/Bcl/Formatting.h"

namespace Skrimkit
{
ORVEL_DEFINE_STRUCT(skrimUIInputTouch, "Assembly-CSharp-firstpass.dll", "", "skrimUIInputTouch") {}

managed::Ref<System::String> skrimUIInputTouch::ToString() const
{
    return bcl::Format(ORVEL_STR("phase {0}, finger {1}, at ({2:F2}, {3:F2}), moved ({4:F2}, {5:F2}), dt {6:F4}"), phase,
                       fingerId, position.x, position.y, deltaPosition.x, deltaPosition.y, deltaTime);
}
} // namespace Skrimkit
