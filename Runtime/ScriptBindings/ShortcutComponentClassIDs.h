#pragma once
// Class IDs of the components behind the script shortcut properties (camera, renderer, ...), shared by
// the component and game-object binding units.
#include <cstdint>

namespace shortcutclasses
{
enum : int32_t
{
    kCameraClassID = 20,
    kRendererClassID = 25,
    kRigidbody2DClassID = 50,
    kRigidbodyClassID = 54,
    kColliderClassID = 56,
    kAudioSourceClassID = 82,
    kLightClassID = 108,
    kAnimationClassID = 111,
    kGUITextureClassID = 131,
    kGUITextClassID = 132,
};
} // namespace shortcutclasses
