#pragma once
// The application's user-authorization state, read and answered by two script calls.
#include <cstdint>

#include "Runtime/Objects/PPtr.h"

class AsyncOperation;

struct UserAuthorizationState
{
    uint32_t grantedModes = 3;   // both modes granted at start
    uint32_t requestedModes = 0; // nothing in this program requests modes
    AsyncOperation* pendingOperation = nullptr;
    PPtr<Object> dialog;
};

UserAuthorizationState& GetUserAuthorizationState();
// With reply true the requested modes are granted; the request is cleared and a pending operation
// completes and is released. remember has no effect.
void ReplyToUserAuthorizationRequest(bool reply, bool remember);
// Called by the immediate-mode GUI each frame: while nothing is requested, destroys the dialog
// object if one exists. Returns the dialog to draw, which is always null here.
Object* UpdateUserAuthorizationDialog();
