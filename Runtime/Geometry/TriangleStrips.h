#pragma once
// Converting between triangle strips and triangle lists of vertex indices. In a strip every three consecutive
// indices form a triangle whose winding alternates with its position; triangles with two equal indices join
// separate runs and are never emitted.
#include <cstdint>
#include <vector>

// Non-degenerate triangles of a 16-bit strip of count indices (0 below three indices).
int CountTrianglesInStrip(const uint16_t* strip, int count);
// Writes the strip's triangles in strip order into 3 x CountTrianglesInStrip entries.
void StripsToTriangles(const uint16_t* strip, int count, uint16_t* triangles);
void StripToTriangles32(const uint16_t* strip, int count, uint32_t* triangles);
// Appends the strip's triangles to the list; what was there stays in front.
void AppendStripAsTriangles(const uint16_t* strip, int count, std::vector<uint32_t>& triangles);
// Turns count / 3 triangles (a trailing partial triangle is ignored) into one strip. False, with the output
// empty, for no triangles or a list the strip builder cannot take.
bool StripifyToSingleStrip(const uint32_t* indices, uint32_t count, std::vector<uint32_t>& strip);
