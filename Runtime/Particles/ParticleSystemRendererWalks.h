#pragma once
// Walks over the systems one particle renderer draws: its own system first, then, depth first in child order,
// each descendant with a particle system and no renderer of its own (one with a renderer is skipped together
// with its subtree).
#include <cstddef>

#include "Runtime/Math/AABB.h"

class ParticleSystem;

size_t CountRenderedParticles(ParticleSystem& system);
// The union of the drawn systems' simulation bounds in the drawing renderer's local space; first starts anew.
void CalculateRendererBounds(ParticleSystem& system, MinMaxBox& bounds, bool first);
// Mesh particles are oriented by a rotation axis: every drawn system gets one in both its buffers.
void EnableAxisOfRotationForRendering(ParticleSystem& system);
