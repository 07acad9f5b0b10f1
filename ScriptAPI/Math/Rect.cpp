#include "ScriptAPI/Math/Rect.h"

#include "Platform/Bcl/Formatting.h"
#include "ScriptAPI/Math/ValueSupport.h"

namespace OrvelEngine
{
ORVEL_DEFINE_STRUCT(Rect, "OrvelEngine.dll", "OrvelEngine", "Rect")
{
    mathvalues::UseValueMembersWhenBoxed(c);
}

Rect Rect::MinMaxRect(float xmin, float ymin, float xmax, float ymax) { return Rect(xmin, ymin, xmax - xmin, ymax - ymin); }

void Rect::Set(float newX, float newY, float newWidth, float newHeight) { *this = Rect(newX, newY, newWidth, newHeight); }

Vector2 Rect::get_center() const { return Vector2(x + width * 0.5f, y + height * 0.5f); }
float Rect::get_xMax() const { return width + x; }
float Rect::get_yMax() const { return height + y; }

void Rect::set_xMin(float value)
{
    float xMax = get_xMax();
    x = value;
    width = xMax - x;
}

void Rect::set_yMin(float value)
{
    float yMax = get_yMax();
    y = value;
    height = yMax - y;
}

void Rect::set_xMax(float value) { width = value - x; }
void Rect::set_yMax(float value) { height = value - y; }

bool Rect::Contains(Vector2 point) const
{
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
}

bool Rect::Contains(Vector3 point) const { return Contains(Vector2(point.x, point.y)); }

managed::Ref<System::String> Rect::ToString() const
{
    return bcl::Format(ORVEL_STR("Rect(x {0:F2}, y {1:F2}, width {2:F2}, height {3:F2})"), x, y, width,
                       height);
}

int32_t Rect::GetHashCode() const
{
    using namespace mathvalues;
    return CombineHashes(SingleHash(x), SingleHash(width), SingleHash(y), SingleHash(height));
}

bool Rect::Equals(System::Object* other) const
{
    using namespace mathvalues;
    const Rect* r = SameClassPayload<Rect>(other);
    return r != nullptr && SingleEquals(x, r->x) && SingleEquals(y, r->y) &&
           SingleEquals(width, r->width) && SingleEquals(height, r->height);
}

bool operator==(const Rect& a, const Rect& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }
} // namespace OrvelEngine
