#include "Runtime/Player/UnloadUnusedAssetsOperation.h"

#include "Runtime/Player/PreloadManager.h"

void UnloadUnusedAssetsOperation::RunOnMainThread()
{
    if (UnloadUnusedAssetsFunction collect = GetUnloadUnusedAssetsFunction())
        collect(true);
    SetProgress(1.0f);
    MarkDone();
}
