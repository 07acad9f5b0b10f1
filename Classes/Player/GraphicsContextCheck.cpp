#include "Classes/Player/GraphicsContextCheck.h"
#include "Classes/Player/PlayerLog.h"

#include <cstdio>

#include "Classes/Orvel/DisplayManager.h"
#include "Platform/GL/GLContext.h"
#include "Runtime/GfxDevice/GLES/HostSurfaceEntries.h"
#include "Runtime/GfxDevice/HostApiContextScope.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"

namespace
{
const char* ContextCheckYesNo(bool value) { return value ? "yes" : "no"; }
} // namespace

void ReportGraphicsContext()
{
    static bool reported = false;
    if (reported || !IsGfxDeviceCreated() || DisplayManager::Instance() == nullptr)
        return;
    reported = true;
    GLContext* main = HostGetMainEAGLContext();
    if (main == nullptr)
    {
        PlayerLogInfo("Graphics context: the main display has no OpenGL ES context\n");
        return;
    }
    // The device gives the context up and takes it again between frames, as it does around a
    // rendering thread; the frame goes on in the same context afterwards. With the threaded device the worker
    // holds the context: the check borrows it for its duration.
    HostApiContextScope borrowed;
    const bool own = GLContext::GetCurrent() == main;
    HostClearGLESContext();
    const bool released = GLContext::GetCurrent() == nullptr;
    HostMakeGLESContextCurrent();
    const bool takenBack = GLContext::GetCurrent() == main;
    bool lost = true;
    const bool goesOn = HostGLESHandleInvalidState(lost);
    const bool valid = HostGLESIsValidState();
    PlayerLogInfo("Graphics context: the main display's own %s, released %s, taken back %s, valid %s, lost %s, goes on %s\n",
           ContextCheckYesNo(own), ContextCheckYesNo(released), ContextCheckYesNo(takenBack),
           ContextCheckYesNo(valid), ContextCheckYesNo(lost), ContextCheckYesNo(goesOn));
    fflush(stdout);
}
