// The native bodies behind the script-side Physics2D: the first collider containing a point.
#include <cmath>
#include <limits>

#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/Physics2DQueries.h"
#include "Runtime/ScriptBindings/BindingConversions.h"

namespace
{
constexpr float kEveryDepth = std::numeric_limits<float>::infinity();

ScriptingObjectPtr Physics2D_OverlapPoint(const Vector2f* point, int32_t layerMask)
{
    if (point == nullptr)
        return ScriptingWrapperFor(nullptr);
    return ScriptingWrapperFor(Physics2D::OverlapPoint(*point, layerMask, -kEveryDepth, kEveryDepth));
}

void RegisterPhysics2DBindings()
{
    RegisterInternalCall("OrvelEngine.Physics2D::INTERNAL_CALL_OverlapPoint", &Physics2D_OverlapPoint);
}

const bool s_Physics2DBindingsAdded = [] {
    AddInternalCallRegistration(&RegisterPhysics2DBindings);
    return true;
}();
} // namespace
