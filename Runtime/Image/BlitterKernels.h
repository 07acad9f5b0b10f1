#pragma once
// Span routines of the scaled blits, chosen by SetupBlitter.
#include "Runtime/Image/Blitter.h"

// Point-sampled copy between identical layouts of 1 to 4 bytes per pixel.
BlitSpanFunc GetPointCopySpan(int bytesPerPixel);
// Bilinear filtering between identical layouts: a dedicated kernel for the known layouts 3 to 7, else
// the general kernel for the pixel size, whose channel windows SetupBlitter puts into the blitter.
BlitSpanFunc GetDedicatedBilinearSpan(int knownLayoutIndex);
BlitSpanFunc GetGeneralBilinearSpan(int bytesPerPixel);
