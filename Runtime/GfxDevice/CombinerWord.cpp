#include "Runtime/GfxDevice/CombinerWord.h"

void DecodeCombinerWord(uint32_t word, int& operation, int sources[3], int modifiers[3], int& scale, bool fullSupport)
{
    static const int kThreeArgumentOperations[4] = {5, 8, 10, 9};
    sources[0] = int((word >> 16) & 3);
    modifiers[0] = int((word >> 18) & 0x3F);
    sources[1] = int(word & 3);
    modifiers[1] = int((word >> 2) & 0x3F);
    scale = int(word >> 24);
    if (word & 0x8000u)
    {
        sources[2] = int((word >> 8) & 3);
        // Argument 2 always takes the alpha form; bit 10 carries nothing.
        modifiers[2] = int(((word >> 10) & 6) | 1);
        const int selector = int((word >> 13) & 3);
        operation = (selector == 2 && !fullSupport) ? 5 : kThreeArgumentOperations[selector];
    }
    else
    {
        operation = int((word >> 8) & 0xFF);
        sources[2] = 0;
        modifiers[2] = 0;
    }
}
