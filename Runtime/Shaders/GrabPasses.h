#pragma once
// The screen copies of grab passes for the current camera render: the default grab texture and the named ones,
// published in the global property sheet and given back to the temporary pool after the camera has rendered.
struct RenderLoopState;
class RenderTexture;

namespace Vitrail
{
class Pass;
class TexEnv;

// Puts a render texture into the global property sheet under the property id, with an identity texture matrix,
// scale (1, 1) and offset (0, 0): cameras publish their depth textures and grab passes their copies this way.
TexEnv* SetGlobalTexture(const RenderTexture& texture, int name);

// Copies the rendering camera's screen into the pass's grab texture (a named one at most once per camera render)
// and publishes it. Nothing when the render context has no camera.
void GrabIntoPassTexture(const Pass& pass, const RenderLoopState& loop);
// Gives every grab texture back to the temporary pool and empties the list.
void ReleaseGrabTextures();
// Forgets the grab textures without releasing them (the pool itself is going away).
void ResetGrabTextures();
// The property id of "_GrabTexture".
int GetDefaultGrabTextureName();
} // namespace Vitrail
