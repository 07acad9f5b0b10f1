#pragma once
// Blits in which at least one image has half-float or float channels: conversions between integer
// layouts and float images, between float and half images, and bilinear scaling of float images.
#include "Runtime/Image/ImageRef.h"

void FloatBlitImageRef(const ImageRef& dst, const ImageRef& src, BlitMode mode);

// Conversions of the overlapping top-left region.
void ConvertIntegerToFloatImage(const ImageRef& dst, const ImageRef& src);
void ConvertFloatToIntegerImage(const ImageRef& dst, const ImageRef& src);
void ConvertFloatImage(const ImageRef& dst, const ImageRef& src);

// True when the blit was done; a refused blit logs its error and writes nothing.
bool BilinearBlitFloat(const ImageRef& dst, const ImageRef& src);
bool BilinearBlitHalf(const ImageRef& dst, const ImageRef& src);
