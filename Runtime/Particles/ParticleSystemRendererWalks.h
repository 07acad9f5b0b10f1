#pragma once
// Walks over the systems one particle renderer draws: its own system first, then, depth first in child order,
// each descendant with a particle system and no renderer of its own (one with a renderer is skipped together
// with its subtree).
#include <cstddef>

#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Matrix4x4.h"

class ParticleSystem;
class ParticleBuffer;
struct ParticleRenderData;

size_t CountRenderedParticles(ParticleSystem& system);
// The union of the drawn systems' simulation bounds in the drawing renderer's local space; first starts anew.
void CalculateRendererBounds(ParticleSystem& system, MinMaxBox& bounds, bool first);
// Mesh particles are oriented by a rotation axis: every drawn system gets one in both its buffers.
void EnableAxisOfRotationForRendering(ParticleSystem& system);
// Copies the drawn systems' particles one after the other into combined (sized to their total), local-space
// systems moved into the world, with each system's render data filled for its range.
void GatherRenderedParticles(ParticleSystem& system, ParticleBuffer& combined, ParticleRenderData& renderData,
                             bool withAxisOfRotation);
// The world position and rotation of the system's transform, without scale.
Matrix4x4f GetParticleSystemPlacement(ParticleSystem& system);
