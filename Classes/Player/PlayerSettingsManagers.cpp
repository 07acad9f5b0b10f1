// The settings manager the player data holds whose module (graphics settings) is not part of this
// program yet: plain managers with their class IDs, so that "mainData" preloads them.
#include "Runtime/Objects/GameManager.h"
#include "Runtime/Objects/LibraryClassRegistration.h"
#include "Runtime/Objects/ObjectDefines.h"

#define ORVEL_PLAYER_PLAIN_MANAGER(TYPE, ID)                                                     \
    class TYPE : public GlobalGameManager                                                        \
    {                                                                                            \
        REGISTER_DERIVED_CLASS(TYPE, GlobalGameManager, ID)                                      \
    public:                                                                                      \
        TYPE(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}      \
    };                                                                                           \
    IMPLEMENT_OBJECT_CLASS(TYPE)

ORVEL_PLAYER_PLAIN_MANAGER(GraphicsSettings, 30)

namespace
{
void RegisterPlayerSettingsManagers()
{
    REGISTER_CLASS_CALLBACKS(GraphicsSettings, nullptr, nullptr, nullptr);
}
ORVEL_REGISTER_LIBRARY_CLASSES(RegisterPlayerSettingsManagers);
} // namespace
