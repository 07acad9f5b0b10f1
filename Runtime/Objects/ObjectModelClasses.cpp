// The class callbacks of the object model's own classes; the libraries built on it and the engine
// modules follow.
#include "Runtime/Objects/EditorExtension.h"
#include "Runtime/Objects/GameManager.h"
#include "Runtime/Objects/LibraryClassRegistration.h"
#include "Runtime/Objects/ModuleRegistry.h"
#include "Runtime/Objects/NamedObject.h"
#include "Runtime/Objects/TextAsset.h"

void RegisterAllClasses()
{
    REGISTER_CLASS_CALLBACKS(LevelGameManager, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(GlobalGameManager, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(GameManager, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(EditorExtension, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(NamedObject, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(TextAsset, nullptr, nullptr, nullptr);
    RunLibraryClassRegistrations();
    RunModuleClassRegistration();
}
