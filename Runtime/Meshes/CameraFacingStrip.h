#pragma once
// Lines and trails as ribbons that face the camera: two strip vertices per point, built in the camera's space,
// with width, colour and u running from the first point (0) to the last (1).
#include <cstdint>

#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"

// One strip vertex as the streaming buffer takes it: position, packed colour, texture coordinate.
struct StripVertex
{
    float x, y, z;
    uint32_t color;
    float u, v;
};
static_assert(sizeof(StripVertex) == 24, "strip vertices are 24 bytes");

// A box grown point by point: minimum x, y, z then maximum x, y, z.
struct StripBounds
{
    float min[3];
    float max[3];
};

// What the builder reads: the stored line parameters (widths and colours) and the draw-time scratch.
struct LineParameters
{
    StripVertex* output = nullptr;
    StripBounds* bounds = nullptr;
    const uint32_t* colorTable = nullptr; // five packed colours, head to tail, or null
    ColorRGBA32 m_StartColor;
    ColorRGBA32 m_EndColor;
    Matrix4x4f matrix;
    float startWidth = 1.0f;
    float endWidth = 1.0f;

    LineParameters() { matrix.SetIdentity(); }

    static const char* GetTypeString() { return "LineParameters"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(startWidth, "startWidth");
        transfer.Transfer(endWidth, "endWidth");
        transfer.Transfer(m_StartColor, "m_StartColor");
        transfer.Transfer(m_EndColor, "m_EndColor");
    }
};

// Writes 2 x count vertices at parameters.output and grows *parameters.bounds by the points (width not
// included); count must be at least 2.
void BuildCameraFacingStrip(const LineParameters& parameters, const Vector3f* points, int count);
// The colour at position a of a five-entry table: a >> 16 picks the pair, bits 8..15 the blend.
uint32_t SampleColorTable(const uint32_t* table, uint32_t a);
// The same box grown by one point.
void GrowStripBounds(StripBounds& bounds, const Vector3f& point);
