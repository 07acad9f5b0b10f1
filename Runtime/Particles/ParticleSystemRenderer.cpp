#include "Runtime/Particles/ParticleSystemRenderer.h"

#include "Runtime/GfxDevice/DrawBatcher.h"
#include "Runtime/Rendering/BaseRenderer.h"

void ParticleSystemRenderer::PrepareBatch(const DrawBatchEntry*, int, const VertexChannelBinding&) {}

namespace
{
// The batcher's table holds the particle drawer from start-up on.
[[maybe_unused]] const bool s_DrawerRegistered = (DrawBatcher::SetDrawer(kRendererParticleSystem, &ParticleSystemRenderer::PrepareBatch), true);
} // namespace
