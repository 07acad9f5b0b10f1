// The controller classes: the abstract runtime controller, the animator controller, which hears its clips
// change, and the override controller, which hears its controller and clips change.
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/AnimatorOverrideController.h"
#include "Runtime/Objects/LibraryClassRegistration.h"

namespace
{
void CleanupAnimatorControllerClass() {}

void RegisterControllerClasses()
{
    REGISTER_CLASS_CALLBACKS(RuntimeAnimatorController, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(AnimatorController, &AnimatorController::InitializeClass, nullptr,
                             &CleanupAnimatorControllerClass);
    REGISTER_CLASS_CALLBACKS(AnimatorOverrideController, &AnimatorOverrideController::InitializeClass, nullptr,
                             &CleanupAnimatorControllerClass);
}
} // namespace
ORVEL_REGISTER_LIBRARY_CLASSES(RegisterControllerClasses);
