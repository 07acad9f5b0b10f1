// The object the engine shows while a user-authorization request is pending: a game object
// "UserAuthorizationDialog" with a transform and the script API's dialog behaviour.
#include "Runtime/Mono/Behaviour/MonoBehaviour.h"
#include "Runtime/Mono/Behaviour/UserAuthorizationDialogObject.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Objects/UserAuthorization.h"
#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Utilities/Log.h"

namespace Orvel
{
namespace
{
// Without the dialog's script class (a program without the GUI's script side) no dialog is made.
::Object* CreateUserAuthorizationDialog(::Object** behaviour)
{
    ScriptingClassPtr dialogClass = ScriptingClassFromName("OrvelEngine.dll", "OrvelEngine", "UserAuthorizationDialog");
    if (dialogClass == nullptr)
        return nullptr;
    const char* const components[] = {"Transform", nullptr};
    GameObject* dialog = CreateGameObjectWithComponents("UserAuthorizationDialog", components);
    if (dialog == nullptr)
        return nullptr;
    std::string error;
    Component* added = AddComponent(*dialog, MonoBehaviour::kClassID,
                                    const_cast<void*>(static_cast<const void*>(dialogClass)), &error);
    if (added == nullptr)
        ErrorString(("The user-authorization dialog could not take its behaviour: " + error).c_str());
    *behaviour = added;
    return dialog;
}
} // namespace

void FillUserAuthorizationSlots()
{
    SetUserAuthorizationSlots(UserAuthorizationSlots{&CreateUserAuthorizationDialog});
}

void EmptyUserAuthorizationSlots()
{
    if (GetUserAuthorizationSlots().createDialog == &CreateUserAuthorizationDialog)
        SetUserAuthorizationSlots(UserAuthorizationSlots{});
}
} // namespace Orvel
