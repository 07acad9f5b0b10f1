#include "Runtime/Objects/UserAuthorization.h"

#include "Runtime/Objects/SubsystemSlots.h"

namespace
{
UserAuthorizationState s_State;
} // namespace

UserAuthorizationState& GetUserAuthorizationState() { return s_State; }

void ReplyToUserAuthorizationRequest(bool reply, bool /*remember*/)
{
    if (reply)
        s_State.grantedModes |= s_State.requestedModes;
    s_State.requestedModes = 0;
    if (AsyncOperation* operation = s_State.pendingOperation)
    {
        s_State.pendingOperation = nullptr;
        CallAsyncOperationInvokeCompletion(operation);
        CallAsyncOperationRelease(operation);
    }
}

Object* UpdateUserAuthorizationDialog()
{
    if (s_State.requestedModes == 0)
    {
        if (Object* dialog = s_State.dialog.Get())
            CallDestroyObjectFully(dialog, false);
        s_State.dialog = PPtr<Object>();
    }
    return nullptr;
}
