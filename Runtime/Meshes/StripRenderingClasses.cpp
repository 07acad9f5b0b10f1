// The line and trail renderers' registration: the line's older field name and the trail's own transform-changed
// message.
#include "Runtime/Meshes/LineRenderer.h"
#include "Runtime/Meshes/TrailRenderer.h"
#include "Runtime/Objects/LibraryClassRegistration.h"

namespace
{
void RegisterStripRenderingClasses()
{
    REGISTER_CLASS_CALLBACKS(LineRenderer, &LineRenderer::InitializeClass, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(TrailRenderer, &TrailRenderer::InitializeClass, nullptr, nullptr);
}
} // namespace

ORVEL_REGISTER_LIBRARY_CLASSES(RegisterStripRenderingClasses);
