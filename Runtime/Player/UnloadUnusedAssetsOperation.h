#pragma once
// Destroying the assets nothing uses any more: nothing to do on the preload thread, the collection itself
// runs in the main-thread step, so the operation is done only after a frame has run it.
#include "Runtime/Player/PreloadManagerOperation.h"

class UnloadUnusedAssetsOperation : public PreloadManagerOperation
{
public:
    void RunOnLoadingThread() override {}
    void RunOnMainThread() override;
    bool NeedsMainThreadStep() override { return true; }
    bool IsSynchronous() override { return false; }
};
