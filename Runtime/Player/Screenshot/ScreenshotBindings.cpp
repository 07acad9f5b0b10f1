// The script side's Application.CaptureScreenshot(filename, superSize).
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Player/Screenshot/CaptureScreenshot.h"

namespace
{
void Application_CUSTOM_CaptureScreenshot(ScriptingStringPtr filename, int32_t superSize)
{
    RequestScreenshot(ScriptingStringToCpp(filename), superSize);
}

} // namespace

void RegisterScreenshotBindings()
{
    RegisterInternalCall("OrvelEngine.Application::CaptureScreenshot", &Application_CUSTOM_CaptureScreenshot);
}
