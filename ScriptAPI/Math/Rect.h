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
    ORVEL_EXPOSE(MinMaxRect);
    void Set(float newX, float newY, float newWidth, float newHeight);
    ORVEL_EXPOSE(Set);
    float get_x() const { return x; }
    ORVEL_EXPOSE(get_x);
    void set_x(float value) { x = value; }
    ORVEL_EXPOSE(set_x);
    float get_y() const { return y; }
    ORVEL_EXPOSE(get_y);
    void set_y(float value) { y = value; }
    ORVEL_EXPOSE(set_y);
    float get_width() const { return width; }
    ORVEL_EXPOSE(get_width);
    void set_width(float value) { width = value; }
    ORVEL_EXPOSE(set_width);
    float get_height() const { return height; }
    ORVEL_EXPOSE(get_height);
    void set_height(float value) { height = value; }
    ORVEL_EXPOSE(set_height);
    Vector2 get_position() const { return Vector2(x, y); }
    ORVEL_EXPOSE(get_position);
    Vector2 get_size() const { return Vector2(width, height); }
    ORVEL_EXPOSE(get_size);
    Vector2 get_center() const;
    ORVEL_EXPOSE(get_center);
    float get_xMin() const { return x; }
    ORVEL_EXPOSE(get_xMin);
    float get_yMin() const { return y; }
    ORVEL_EXPOSE(get_yMin);
    float get_xMax() const;
    ORVEL_EXPOSE(get_xMax);
    float get_yMax() const;
    ORVEL_EXPOSE(get_yMax);
    void set_xMin(float value);  // keeps xMax
    ORVEL_EXPOSE(set_xMin);
    void set_yMin(float value);  // keeps yMax
    ORVEL_EXPOSE(set_yMin);
    void set_xMax(float value);
    ORVEL_EXPOSE(set_xMax);
    void set_yMax(float value);
    ORVEL_EXPOSE(set_yMax);
    bool Contains(Vector2 point) const;
    ORVEL_EXPOSE_AS(Contains, bool (Rect::*)(Vector2) const);
    bool Contains(Vector3 point) const;  // z ignored

    managed::Ref<System::String> ToString() const;
    int32_t GetHashCode() const;
    bool Equals(System::Object* other) const;
};

bool operator==(const Rect& a, const Rect& b);
bool operator!=(const Rect& a, const Rect& b);
} // namespace OrvelEngine
