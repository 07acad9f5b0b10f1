#pragma once
// The vector and transform records of animation data: float4 (x, y, z, w) and xform (translation,
// rotation quaternion, scale, each a float4). Identity: t (0, 0, 0, 0), q (0, 0, 0, 1), s (1, 1, 1, 1).
#include <cstddef>

namespace Torsade
{
struct alignas(16) float4
{
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;

    constexpr float4() = default;
    constexpr float4(float inX, float inY, float inZ, float inW) : x(inX), y(inY), z(inZ), w(inW) {}
    constexpr bool operator==(const float4&) const = default;

    static constexpr size_t kStoredSize = 16;
    static const char* GetTypeString() { return "float4"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(w, "w");
    }
};

struct alignas(16) xform
{
    float4 t{0.0f, 0.0f, 0.0f, 0.0f};
    float4 q{0.0f, 0.0f, 0.0f, 1.0f};
    float4 s{1.0f, 1.0f, 1.0f, 1.0f};

    constexpr bool operator==(const xform&) const = default;

    static constexpr size_t kStoredSize = 48;
    static const char* GetTypeString() { return "xform"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(t, "t");
        transfer.Transfer(q, "q");
        transfer.Transfer(s, "s");
    }
};
} // namespace Torsade
