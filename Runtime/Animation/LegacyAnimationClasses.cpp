// The animation clip classes: motions and clips. The legacy Animation component registers with its own
// library (Runtime/Animation/Legacy), above the scripts and renderers it reaches.
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Objects/LibraryClassRegistration.h"

namespace
{
void CleanupAnimationClipClass() {}

void RegisterLegacyAnimationClasses()
{
    REGISTER_CLASS_CALLBACKS(Motion, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(AnimationClip, &AnimationClip::InitializeClass, nullptr, &CleanupAnimationClipClass);
}
} // namespace
ORVEL_REGISTER_LIBRARY_CLASSES(RegisterLegacyAnimationClasses);
