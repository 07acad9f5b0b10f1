#include "Runtime/Shaders/GrabPasses.h"

namespace Vitrail
{
void GrabIntoPassTexture(const Pass&) {}
void ReleaseGrabTextures() {}
void ResetGrabTextures() {}
int GetDefaultGrabTextureName() { return -1; }
} // namespace Vitrail
