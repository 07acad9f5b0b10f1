#include "Classes/Player/PlayerWindow.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "Classes/Orvel/HostInputEntries.h"
#include "Classes/Orvel/HostRenderingEntries.h"
#include "Classes/OrvelAppController.h"
#include "Classes/Player/SingleFinger.h"
#include "Classes/UI/OrvelView.h"
#include "Platform/GL/GLContext.h"
#include "Platform/GL/GLFunctions.h"
#include "Platform/GL/GLSurface.h"
#include "Platform/Host/HostScreen.h"
#include "Platform/Window/DesktopWindow.h"
#include "Runtime/Input/KeyboardDelegate.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Utilities/Log.h"

namespace
{
struct PlayerWindowState
{
    std::unique_ptr<host::DesktopWindow> window;
    std::unique_ptr<GLSurface> surface; // the window's EGL surface, made on the presenting context
    GLContext* surfaceContext = nullptr;
    host::HostLayer* presentingLayer = nullptr;
    SingleFinger finger;
    bool minimized = false;
    bool blitMissingLogged = false;
    double scale = 1.0; // window points per screen point
};
PlayerWindowState& State()
{
    static PlayerWindowState state;
    return state;
}

OrvelView* MainView()
{
    OrvelAppController* controller = OrvelAppController::GetApplicationDelegate();
    return controller != nullptr ? controller->orvelView.get() : nullptr;
}

// Copies the presented frame (its framebuffer bound for reading) into the window and shows it.
void PresentIntoWindow(host::HostLayer& layer)
{
    PlayerWindowState& state = State();
    GLContext* context = GLContext::GetCurrent();
    if (context == nullptr || state.window == nullptr)
        return;
    if (state.surface == nullptr || state.surfaceContext != context)
    {
        state.surface = GLSurface::CreateWindow(*context, state.window->NativeWindow());
        state.surfaceContext = context;
        if (state.surface == nullptr)
            return;
    }
    const GLFunctions& gl = GetGL();
    GLint frame = 0;
    gl.glGetIntegerv(GL_FRAMEBUFFER_BINDING, &frame);
    if (!context->MakeCurrent(state.surface.get()))
        return;
    const host::HostSize bounds = layer.GetBounds();
    const GLint width = static_cast<GLint>(bounds.width * layer.GetContentsScale());
    const GLint height = static_cast<GLint>(bounds.height * layer.GetContentsScale());
    if (gl.glBlitFramebuffer != nullptr)
    {
        gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(frame));
        gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        gl.glBlitFramebuffer(0, 0, width, height, 0, 0, state.surface->GetWidth(), state.surface->GetHeight(),
                             GL_COLOR_BUFFER_BIT, GL_LINEAR);
    }
    else if (!state.blitMissingLogged)
    {
        state.blitMissingLogged = true;
        ErrorString("The window shows nothing: the OpenGL ES 2.0 context has no framebuffer blit");
    }
    state.surface->Present();
    gl.glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(frame));
}

void AttachPresenter(OrvelView& view)
{
    host::HostLayer* layer = view.GetLayer();
    if (layer == nullptr || layer == State().presentingLayer)
        return;
    layer->SetPresenter(PresentIntoWindow);
    State().presentingLayer = layer;
}

void DeliverPointer(OrvelView& view, const host::DesktopEvent& event)
{
    SingleFinger& finger = State().finger;
    const double x = event.x / State().scale, y = event.y / State().scale;
    if (event.kind == host::kDesktopPointerDown)
        finger.Down(view, x, y, event.time);
    else if (event.kind == host::kDesktopPointerMove)
        finger.Move(view, x, y, event.time);
    else
        finger.Up(view, x, y, event.time);
}

// The keyboard's editor, when it is up, takes the typed text and the editing keys.
void DeliverKeyboard(const host::DesktopEvent& event)
{
    if (event.kind == host::kDesktopKey && (!event.down || event.key == host::kDesktopKeyOther))
        return;
    KeyboardDelegate* keyboard = KeyboardDelegate::Existing();
    if (keyboard == nullptr || !keyboard->active())
        return;
    if (event.kind == host::kDesktopText)
    {
        keyboard->setText(keyboard->getText() + event.text);
        return;
    }
    switch (event.key)
    {
    case host::kDesktopKeyReturn: keyboard->textFieldShouldReturn(); break;
    case host::kDesktopKeyEscape: keyboard->textInputCancel(); break;
    case host::kDesktopKeyBackspace:
    {
        std::string text = keyboard->getText();
        // Drop the last UTF-8 character whole.
        while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
            text.pop_back();
        if (!text.empty())
            text.pop_back();
        keyboard->setText(text);
        break;
    }
    default: break;
    }
}

// The window's keys are the host's keyboard: the engine's key state, the GUI's key presses (so a focused text
// field types them) and the input string, as the keyboard script's keys are; the on-screen keyboard, when it
// is up, also takes the text and the editing keys. A held key is pressed once: a repeat would press it again for
// the GUI (a tab held while a busy player's window took the focus came back as one, and moved the focus two
// fields on).
void DeliverKeys(const host::DesktopEvent& event)
{
    if (event.kind == host::kDesktopKey && event.keyCode != 0 && !event.repeat)
        HostSetKey(event.keyCode, event.down);
    if (event.kind == host::kDesktopText)
        HostAppendInputString(event.text.c_str());
    DeliverKeyboard(event);
}

void SetPaused(bool minimized)
{
    PlayerWindowState& state = State();
    OrvelAppController* controller = OrvelAppController::GetApplicationDelegate();
    if (controller == nullptr || state.minimized == minimized)
        return;
    state.minimized = minimized;
    // A minimised window is an application that resigned: the engine pauses until it comes back.
    if (minimized)
        controller->willResignActive();
    else
        controller->didBecomeActive();
}

void Resize(OrvelView& view, int width, int height)
{
    // Nothing is drawn into a window without area; the engine waits as while minimised.
    if (width <= 0 || height <= 0)
    {
        SetPaused(true);
        return;
    }
    SetPaused(false);
    const double scale = State().scale;
    view.SetBounds({static_cast<double>(width) / scale, static_cast<double>(height) / scale});
    // The rendering size follows the window, as a script's resolution request would make it.
    const double pixels = view.GetContentScaleFactor() / scale;
    GetHostEntries().HostRequestResolution(static_cast<unsigned>(width * pixels), static_cast<unsigned>(height * pixels));
    view.LayoutSubviews();
}
} // namespace

bool OpenPlayerWindow(int width, int height, bool fitDisplay, std::string& outError)
{
    // A tenth of the display is left for the window's frame and the desktop's bars.
    int displayWidth = 0, displayHeight = 0;
    State().scale = 1.0;
    if (fitDisplay && host::DesktopWindow::UsableDisplaySize(displayWidth, displayHeight))
        State().scale = std::min({1.0, 0.9 * displayWidth / width, 0.9 * displayHeight / height});
    const int windowWidth = std::max(1, static_cast<int>(std::lround(width * State().scale)));
    const int windowHeight = std::max(1, static_cast<int>(std::lround(height * State().scale)));
    State().window = host::DesktopWindow::Open(windowWidth, windowHeight, "orvel-player", outError);
    if (State().window == nullptr)
        return false;
    SetGLWindowSystem(State().window->EGLPlatform(), State().window->NativeDisplay());
    host::HostScreenDesc screen;
    screen.bounds = {static_cast<double>(width), static_cast<double>(height)};
    screen.scale = 1;
    host::SetHostScreens({std::make_shared<host::HostScreen>(screen)});
    return true;
}

double PlayerWindowScale() { return State().scale; }

bool IsPlayerWindowOpen() { return State().window != nullptr; }

void PumpPlayerWindowEvents(bool pace)
{
    PlayerWindowState& state = State();
    OrvelView* view = MainView();
    if (state.window == nullptr || view == nullptr)
        return;
    if (pace)
        state.window->PaceFrames(1.0 / 60.0);
    AttachPresenter(*view);
    host::DesktopEvent event;
    while (state.window->Poll(event))
    {
        switch (event.kind)
        {
        case host::kDesktopQuit:
            // The quit is carried out after the next frame, which a paused engine would not run.
            SetPaused(false);
            RequestApplicationQuit();
            break;
        case host::kDesktopPointerDown:
        case host::kDesktopPointerMove:
        case host::kDesktopPointerUp: DeliverPointer(*view, event); break;
        case host::kDesktopResized: Resize(*view, event.width, event.height); break;
        case host::kDesktopMinimized: SetPaused(true); break;
        case host::kDesktopRestored: SetPaused(false); break;
        case host::kDesktopText:
        case host::kDesktopKey: DeliverKeys(event); break;
        default: break;
        }
    }
}

void ClosePlayerWindow()
{
    PlayerWindowState& state = State();
    state.surface.reset();
    state.window.reset();
}

// Under the leak checker: the desktop's session-bus client, which the window library starts, keeps a buffer
// for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
