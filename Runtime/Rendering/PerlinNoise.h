#pragma once
// Smooth two-dimensional gradient noise (the improved-noise lattice restricted to a plane), 0 at every lattice
// point and symmetric in x and y; terrain rendering reads it beside the wind.
float PerlinNoise2D(float x, float y);
