#include "ScriptAPI/Math/Color.h"

#include "Platform/Bcl/Formatting.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Math/ValueSupport.h"

namespace OrvelEngine
{
ORVEL_DEFINE_STRUCT(Color, "OrvelEngine.dll", "OrvelEngine", "Color")
{
    mathvalues::UseValueMembersWhenBoxed(c);
}

Color Color::Lerp(Color from, Color to, float t)
{
    t = Mathf::Clamp01(t);
    return Color(from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                 from.a + (to.a - from.a) * t);
}

managed::Ref<System::String> Color::ToString() const
{
    return bcl::Format(ORVEL_STR("Color({0:F3}, {1:F3}, {2:F3}, {3:F3})"), r, g, b, a);
}

int32_t Color::GetHashCode() const { return static_cast<Vector4>(*this).GetHashCode(); }

bool Color::Equals(System::Object* other) const
{
    using namespace mathvalues;
    const Color* c = SameClassPayload<Color>(other);
    return c != nullptr && SingleEquals(r, c->r) && SingleEquals(g, c->g) && SingleEquals(b, c->b) &&
           SingleEquals(a, c->a);
}

Color operator+(Color x, Color y) { return Color(x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a); }
Color operator-(Color x, Color y) { return Color(x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a); }
Color operator*(Color x, Color y) { return Color(x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a); }
Color operator*(Color x, float d) { return Color(x.r * d, x.g * d, x.b * d, x.a * d); }
bool operator!=(Color x, Color y) { return static_cast<Vector4>(x) != static_cast<Vector4>(y); }
} // namespace OrvelEngine
