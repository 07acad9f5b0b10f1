#pragma once
// The packed 32-bit form of one fixed-function texture-stage expression (one word for colour, one for alpha).
//
// bits 0-1 source of argument 1, 2-7 its modifier; bits 8-15 the operation when bit 15 is clear, otherwise
// bits 8-9 the source of argument 2 (its modifier always the alpha form) and bits 13-14 the three-argument
// function; bits 16-17 source of argument 0, 18-23 its modifier; bits 24-31 the scale.
// Sources: 0 previous stage, 1 texture, 2 constant colour, 3 primary colour. Modifiers: bit 0 alpha, bit 1 one
// minus. Operations: 0 replace, 1 modulate, 2 add, 3 add signed, 4 subtract, 5 lerp, 6 dot3, 7 dot3 rgba,
// 8 multiply-add, 9 multiply-subtract, 10 extended function (decoder only).
#include <cstdint>

enum
{
    kCombinerWordDefaultColor = 0x01010000u, // replace with the texture colour
    kCombinerWordDefaultAlpha = 0x01050004u, // replace with the texture alpha
    kCombinerWordAlphaForm = 0x00040004u     // forces arguments 0 and 1 to their alpha form
};

// Every word decodes; fullSupport false maps the extended function to lerp.
void DecodeCombinerWord(uint32_t word, int& operation, int sources[3], int modifiers[3], int& scale, bool fullSupport);
