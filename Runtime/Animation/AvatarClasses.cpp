// The avatar class and what the animation module sets up before any avatar or controller is read: the
// old names of stored constant fields and the humanoid name tables.
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/HumanNames.h"
#include "Runtime/Animation/Torsade/ControllerConstant.h"
#include "Runtime/Animation/Torsade/GenericBindingNames.h"
#include "Runtime/Objects/LibraryClassRegistration.h"
#include "Runtime/Serialize/FieldRenameRegistry.h"

namespace
{
void InitializeAvatarClass()
{
    RegisterFieldRename("AvatarConstant", "m_Skeleton", "m_AvatarSkeleton");
    RegisterFieldRename("AvatarConstant", "m_SkeletonPose", "m_AvatarSkeletonPose");
    RegisterFieldRename("ControllerConstant", "m_HumanLayerCount", "m_LayerCount");
    RegisterFieldRename("ControllerConstant", "m_HumanLayerArray", "m_LayerArray");
    Torsade::RegisterStateConstantRenames();
    InitializeHumanNameTables();
    Torsade::InitGenericBindingNames();
}

void RegisterAvatarClasses()
{
    REGISTER_CLASS_CALLBACKS(Avatar, &InitializeAvatarClass, nullptr, &CleanupHumanNameTables);
}
} // namespace
ORVEL_REGISTER_LIBRARY_CLASSES(RegisterAvatarClasses);
