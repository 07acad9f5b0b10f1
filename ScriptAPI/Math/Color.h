#pragma once
// OrvelEngine.Color: four floats r, g, b, a laid out as the engine's ColorRGBAf, nominally 0 to 1
// and never clamped here.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/Math/Vector4.h"

namespace OrvelEngine
{
struct Color
{
    ORVEL_STRUCT(Color)
    ORVEL_DECLARE_FIELD(r, float);
    ORVEL_DECLARE_FIELD(g, float);
    ORVEL_DECLARE_FIELD(b, float);
    ORVEL_DECLARE_FIELD(a, float);

    Color() = default;
    constexpr Color(float inR, float inG, float inB, float inA) : r(inR), g(inG), b(inB), a(inA) {}
    constexpr Color(float inR, float inG, float inB) : r(inR), g(inG), b(inB), a(1.0f) {}
    operator Vector4() const { return Vector4(r, g, b, a); }  // implicit, unchanged

    static Color Lerp(Color from, Color to, float t);  // t clamped to [0, 1], alpha included
    ORVEL_EXPOSE(Lerp);
    static constexpr Color get_red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    ORVEL_EXPOSE(get_red);
    static constexpr Color get_green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    ORVEL_EXPOSE(get_green);
    static constexpr Color get_blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    ORVEL_EXPOSE(get_blue);
    static constexpr Color get_white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    ORVEL_EXPOSE(get_white);
    static constexpr Color get_black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    ORVEL_EXPOSE(get_black);
    static constexpr Color get_yellow() { return {1.0f, 0.92156863f, 0.015686275f, 1.0f}; }
    ORVEL_EXPOSE(get_yellow);
    static constexpr Color get_cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    ORVEL_EXPOSE(get_cyan);
    static constexpr Color get_magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    ORVEL_EXPOSE(get_magenta);
    static constexpr Color get_gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    ORVEL_EXPOSE(get_gray);
    static constexpr Color get_grey() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    ORVEL_EXPOSE(get_grey);
    static constexpr Color get_clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    ORVEL_EXPOSE(get_clear);

    managed::Ref<System::String> ToString() const;
    int32_t GetHashCode() const;  // as the same four floats in a Vector4
    bool Equals(System::Object* other) const;
};

Color operator+(Color x, Color y);
Color operator-(Color x, Color y);
Color operator*(Color x, Color y);
Color operator*(Color x, float d);
bool operator!=(Color x, Color y);  // the vectors' tolerance on the four channels
} // namespace OrvelEngine
