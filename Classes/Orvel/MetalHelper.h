#pragma once
// The Metal form of the display surface stages and frame steps: the layer set-up, target, multisampled and
// depth/stencil textures, the engine surfaces wrapping them, the drawable of each frame, the end-of-frame
// work and the present and commit of the frame's command buffer.
#include <cstdint>

#include "Classes/Orvel/DisplaySurface.h"

void BuildSystemSurfaceMTL(OrvelDisplaySurfaceMTL* surface);
void BuildTargetSurfaceMTL(OrvelDisplaySurfaceMTL* surface);
void BuildDepthBufferMTL(OrvelDisplaySurfaceMTL* surface);
void BuildEngineSurfacesMTL(OrvelDisplaySurfaceMTL* surface);
void DropSystemSurfaceMTL(OrvelDisplaySurfaceMTL* surface);
void DropTargetSurfaceMTL(OrvelDisplaySurfaceMTL* surface);
void DropDepthBufferMTL(OrvelDisplaySurfaceMTL* surface);
void DropEngineSurfacesMTL(OrvelDisplaySurfaceMTL* surface);

// Once per frame for the main display.
void BeginFrameMetal(OrvelDisplaySurfaceMTL* mainSurface);
// Start of a frame for one display: takes the layer's next drawable (none: the display skips the frame).
void AcquireDrawableMetal(OrvelDisplaySurfaceMTL* surface);
void PreparePresentMTL(OrvelDisplaySurfaceMTL* surface);
void PresentSurfaceMetal(OrvelDisplaySurfaceMTL* surface);
void ReleaseDrawableMetal(OrvelDisplaySurfaceMTL* surface);
// Once at the end of a frame: commits the frame's command buffer with a completion report.
void CommitFrameMetal();
// The process-wide frame counter.
uint32_t GetMetalFrameCounter();
