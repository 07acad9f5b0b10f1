#pragma once
// Display surfaces and their OpenGL ES form: RecreateSurface rebuilds a display's surface record stage by
// stage (system drawable, render target with its multisampled buffer, depth buffer, engine surfaces),
// touching only the stages whose inputs changed; the frame steps resolve, blit a lower-resolution target
// onto the system buffer, discard what is not needed after the frame, and present.
#include "Classes/Orvel/DisplaySurface.h"

// Rebuilds the surface for the parameters and the screen size in pixels (the surface's API picks the
// OpenGL ES or the Metal stages).
void RecreateSurface(OrvelDisplaySurfaceBase* surface, const RenderingSurfaceParams& params, float screenWidth,
                     float screenHeight);
// System surface, target, depth and engine surfaces, in that order, when a display goes away.
void DropAllSurfaces(OrvelDisplaySurfaceBase* surface);

// The four stages of either API.
void BuildSystemSurface(OrvelDisplaySurfaceBase* surface);
void BuildTargetSurface(OrvelDisplaySurfaceBase* surface);
void BuildDepthBuffer(OrvelDisplaySurfaceBase* surface);
void BuildEngineSurfaces(OrvelDisplaySurfaceBase* surface);
void DropSystemSurface(OrvelDisplaySurfaceBase* surface);
void DropTargetSurface(OrvelDisplaySurfaceBase* surface);
void DropDepthBuffer(OrvelDisplaySurfaceBase* surface);
void DropEngineSurfaces(OrvelDisplaySurfaceBase* surface);

// OpenGL ES stages.
void BuildSystemSurfaceGLES(OrvelDisplaySurfaceGLES* surface);
void BuildTargetSurfaceGLES(OrvelDisplaySurfaceGLES* surface);
void BuildDepthBufferGLES(OrvelDisplaySurfaceGLES* surface);
void BuildEngineSurfacesGLES(OrvelDisplaySurfaceGLES* surface);
void DropSystemSurfaceGLES(OrvelDisplaySurfaceGLES* surface);
void DropTargetSurfaceGLES(OrvelDisplaySurfaceGLES* surface);
void DropDepthBufferGLES(OrvelDisplaySurfaceGLES* surface);
void DropEngineSurfacesGLES(OrvelDisplaySurfaceGLES* surface);

// OpenGL ES frame steps: the main display's engine buffers become the back buffer (once per frame), the
// end-of-frame work before presenting, and the present.
void PrepareFrameGLES(OrvelDisplaySurfaceGLES* mainSurface);
void PreparePresentGLES(OrvelDisplaySurfaceGLES* surface);
void PresentSurfaceGLES(OrvelDisplaySurfaceGLES* surface);

