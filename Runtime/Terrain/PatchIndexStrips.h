#pragma once
// The sixteen index strips terrain patches are drawn with, one per edge mask (bit 0: x = 0, 1: x = 16, 2: z = 16,
// 3: z = 0; a set bit keeps that edge at full resolution, a clear one stitches it to a coarser neighbour).
// Each is built once, on first request, and shared by every patch of every terrain. Main thread only.
#include <cstdint>
#include <vector>

struct PatchIndexStrip
{
    const uint16_t* indices = nullptr;
    int32_t count = 0; // 0 when the strip builder could not make one strip
};

// Only the low 4 bits of the mask count.
PatchIndexStrip GetPatchIndexStrip(uint32_t mask);
// The triangle list of a mask before it becomes a strip: vertex (x, z) is x * 17 + z.
void BuildPatchTriangles(uint32_t mask, std::vector<uint32_t>& triangles);
// Frees the cached strips (the shut-down hook; also used by tests).
void ReleasePatchIndexStrips();
