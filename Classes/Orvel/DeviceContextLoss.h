#pragma once
// The loss of the OpenGL ES contexts the device draws in, as a GPU reset causes it, and the host's part of the
// recovery. Losing destroys the first context and every display's context (their group's objects go with
// them); until the device asks, the contexts are gone and the device's calls reach none. The device's validity
// check then fails, its invalid-state handling asks the host for new contexts (HandleLostDeviceContext), forgets
// the old objects, lets the host remake its display surfaces (RestoreDisplaysAfterContextLoss) and then makes its
// resources again into them.
void LoseDeviceContext();
bool IsDeviceContextLost();
// The host entries of the device's context hooks.
bool HandleLostDeviceContext(bool& lost);
void RestoreDisplaysAfterContextLoss();
