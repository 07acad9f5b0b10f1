#pragma once
// A renderer's property block over a pass's packed program values: the values its draw uses in place of the
// material's (animated material properties live there, so the shared material stays as it is).
#include <cstddef>
#include <cstdint>
#include <vector>

class ProgramParameters;
struct RendererPropertyRecord;

// Copies the packed values (the layout the program's value parameters read: 16 bytes for a single value,
// else a word count and that many words, the textures after them) into out, with every value parameter named
// by a record holding the record's words instead (a vector's missing components 0). False, out untouched,
// when no record names a value parameter.
bool OverlayRendererProperties(const ProgramParameters& table, const uint8_t* packed, size_t packedSize,
                               const RendererPropertyRecord* records, size_t recordCount, const uint32_t* values,
                               size_t valueCount, std::vector<uint8_t>& out);
