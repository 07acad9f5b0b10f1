#include "Runtime/Objects/UserAuthorization.h"

#include "Runtime/Objects/SubsystemSlots.h"

namespace
{
UserAuthorizationState s_AuthorizationState;
UserAuthorizationSlots s_DialogSlots = {};
} // namespace

void SetUserAuthorizationSlots(const UserAuthorizationSlots& slots) { s_DialogSlots = slots; }
const UserAuthorizationSlots& GetUserAuthorizationSlots() { return s_DialogSlots; }

UserAuthorizationState& GetUserAuthorizationState() { return s_AuthorizationState; }

void ReplyToUserAuthorizationRequest(bool reply, bool /*remember*/)
{
    if (reply)
        s_AuthorizationState.grantedModes |= s_AuthorizationState.requestedModes;
    s_AuthorizationState.requestedModes = 0;
    if (AsyncOperation* operation = s_AuthorizationState.pendingOperation)
    {
        s_AuthorizationState.pendingOperation = nullptr;
        CallAsyncOperationInvokeCompletion(operation);
        CallAsyncOperationRelease(operation);
    }
}

Object* UpdateUserAuthorizationDialog()
{
    if (s_AuthorizationState.requestedModes == 0)
    {
        if (Object* dialog = s_AuthorizationState.dialog.Get())
            CallDestroyObjectFully(dialog, false);
        s_AuthorizationState.dialog = PPtr<Object>();
        s_AuthorizationState.dialogBehaviour = PPtr<Object>();
        return nullptr;
    }
    if (s_AuthorizationState.dialog.Get() == nullptr && s_DialogSlots.createDialog != nullptr)
    {
        Object* behaviour = nullptr;
        s_AuthorizationState.dialog = PPtr<Object>(s_DialogSlots.createDialog(&behaviour));
        s_AuthorizationState.dialogBehaviour = PPtr<Object>(behaviour);
    }
    return s_AuthorizationState.dialogBehaviour.Get();
}
