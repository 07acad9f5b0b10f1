#pragma once
// OrvelEngine.Rect: x, y, width, height as the engine's Rectf. A negative width or height is kept;
// the right and top edges are outside. Unlike the vectors, == compares exactly.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"

namespace OrvelEngine
{
struct Rect
{
    ORVEL_STRUCT(Rect)
    ORVEL_DECLARE_FIELD(x, float);
    ORVEL_DECLARE_FIELD(y, float);
    ORVEL_DECLARE_FIELD(width, float);
    ORVEL_DECLARE_FIELD(height, float);

    Rect() = default;
    constexpr Rect(float inX, float inY, float inWidth, float inHeight) : x(inX), y(inY), width(inWidth), height(inHeight) {}

    static Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax);
    void Set(float newX, float newY, float newWidth, float newHeight);
    float get_x() const { return x; }
    void set_x(float value) { x = value; }
    float get_y() const { return y; }
    void set_y(float value) { y = value; }
    float get_width() const { return width; }
    void set_width(float value) { width = value; }
    float get_height() const { return height; }
    void set_height(float value) { height = value; }
    Vector2 get_position() const { return Vector2(x, y); }
    Vector2 get_size() const { return Vector2(width, height); }
    Vector2 get_center() const;
    float get_xMin() const { return x; }
    float get_yMin() const { return y; }
    float get_xMax() const;
    float get_yMax() const;
    void set_xMin(float value);  // keeps xMax
    void set_yMin(float value);  // keeps yMax
    void set_xMax(float value);
    void set_yMax(float value);
    bool Contains(Vector2 point) const;
    bool Contains(Vector3 point) const;  // z ignored

    managed::Ref<System::String> ToString() const;
    int32_t GetHashCode() const;
    bool Equals(System::Object* other) const;
};

bool operator==(const Rect& a, const Rect& b);
bool operator!=(const Rect& a, const Rect& b);
} // namespace OrvelEngine
