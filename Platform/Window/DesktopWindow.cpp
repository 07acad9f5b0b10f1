#include "Platform/Window/DesktopWindow.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdlib>

namespace host
{
namespace
{
constexpr unsigned kEGLPlatformX11 = 0x31D5;

double Seconds(uint32_t ticks) { return static_cast<double>(ticks) / 1000.0; }

// The engine numbers the ASCII keys as their characters, as SDL does, and the others from 273 on.
int EngineKeyCode(SDL_Keycode sym)
{
    if (sym > 0 && sym < 128)
        return static_cast<int>(sym);
    if (sym >= SDLK_F1 && sym <= SDLK_F12)
        return 282 + static_cast<int>(sym - SDLK_F1);
    switch (sym)
    {
    case SDLK_UP: return 273;
    case SDLK_DOWN: return 274;
    case SDLK_RIGHT: return 275;
    case SDLK_LEFT: return 276;
    case SDLK_INSERT: return 277;
    case SDLK_HOME: return 278;
    case SDLK_END: return 279;
    case SDLK_PAGEUP: return 280;
    case SDLK_PAGEDOWN: return 281;
    case SDLK_KP_ENTER: return 271;
    case SDLK_CAPSLOCK: return 301;
    case SDLK_RSHIFT: return 303;
    case SDLK_LSHIFT: return 304;
    case SDLK_RCTRL: return 305;
    case SDLK_LCTRL: return 306;
    case SDLK_RALT: return 307;
    case SDLK_LALT: return 308;
    default: return 0;
    }
}
} // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::Open(int width, int height, const char* title, std::string& outError)
{
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0')
    {
        outError = "no display: use the headless mode or set DISPLAY";
        return nullptr;
    }
    // The EGL surfaces are made on X11 handles, whatever else the desktop offers.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    // As on a touch screen, the touch that brings the window forward is a touch too.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        outError = std::string("no display: use the headless mode or set DISPLAY (") + SDL_GetError() + ")";
        return nullptr;
    }
    std::unique_ptr<DesktopWindow> window(new DesktopWindow());
    SDL_Window* sdl = SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                       SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (sdl == nullptr)
    {
        outError = std::string("the window could not be opened: ") + SDL_GetError();
        return nullptr;
    }
    window->m_Window = sdl;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(sdl, &info) || info.subsystem != SDL_SYSWM_X11)
    {
        outError = "the window is not an X11 window";
        return nullptr;
    }
    window->m_NativeDisplay = info.info.x11.display;
    window->m_NativeWindow = info.info.x11.window;
    SDL_StartTextInput();
    return window;
}

bool DesktopWindow::UsableDisplaySize(int& width, int& height)
{
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0')
        return false;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    SDL_Rect bounds{};
    const bool known = SDL_GetDisplayUsableBounds(0, &bounds) == 0 && bounds.w > 0 && bounds.h > 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    width = bounds.w;
    height = bounds.h;
    return known;
}

DesktopWindow::~DesktopWindow()
{
    if (m_Window != nullptr)
    {
        SDL_StopTextInput();
        SDL_DestroyWindow(static_cast<SDL_Window*>(m_Window));
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

unsigned DesktopWindow::EGLPlatform() const { return kEGLPlatformX11; }

bool DesktopWindow::Poll(DesktopEvent& out)
{
    SDL_Event event;
    while (SDL_PollEvent(&event))
    {
        out = DesktopEvent();
        switch (event.type)
        {
        case SDL_QUIT:
            out.kind = kDesktopQuit;
            return true;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE)
                out.kind = kDesktopQuit;
            else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            {
                out.kind = kDesktopResized;
                out.width = event.window.data1;
                out.height = event.window.data2;
            }
            else if (event.window.event == SDL_WINDOWEVENT_MINIMIZED)
                out.kind = kDesktopMinimized;
            else if (event.window.event == SDL_WINDOWEVENT_RESTORED)
                out.kind = kDesktopRestored;
            else
                continue;
            out.time = Seconds(event.window.timestamp);
            return true;
        // Touch screens reach here as the mouse events SDL makes of them: the left button is one finger.
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT)
                continue;
            m_PointerDown = event.type == SDL_MOUSEBUTTONDOWN;
            out.kind = m_PointerDown ? kDesktopPointerDown : kDesktopPointerUp;
            out.x = event.button.x;
            out.y = event.button.y;
            out.time = Seconds(event.button.timestamp);
            return true;
        case SDL_MOUSEMOTION:
            if (!m_PointerDown)
                continue;
            out.kind = kDesktopPointerMove;
            out.x = event.motion.x;
            out.y = event.motion.y;
            out.time = Seconds(event.motion.timestamp);
            return true;
        case SDL_TEXTINPUT:
            out.kind = kDesktopText;
            out.text = event.text.text;
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            out.kind = kDesktopKey;
            out.down = event.type == SDL_KEYDOWN;
            out.repeat = out.down && event.key.repeat != 0;
            out.keyCode = EngineKeyCode(event.key.keysym.sym);
            out.key = kDesktopKeyOther;
            if (out.down)
            {
                switch (event.key.keysym.sym)
                {
                case SDLK_RETURN:
                case SDLK_KP_ENTER: out.key = kDesktopKeyReturn; break;
                case SDLK_ESCAPE: out.key = kDesktopKeyEscape; break;
                case SDLK_BACKSPACE: out.key = kDesktopKeyBackspace; break;
                default: break;
                }
            }
            if (out.keyCode == 0 && out.key == kDesktopKeyOther)
                continue;
            out.time = Seconds(event.key.timestamp);
            return true;
        default:
            continue;
        }
        return true;
    }
    return false;
}

void DesktopWindow::PaceFrames(double intervalSeconds)
{
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    const uint64_t interval = static_cast<uint64_t>(intervalSeconds * static_cast<double>(frequency));
    uint64_t now = SDL_GetPerformanceCounter();
    if (m_LastFrame != 0 && now - m_LastFrame < interval)
    {
        SDL_Delay(static_cast<uint32_t>((interval - (now - m_LastFrame)) * 1000 / frequency));
        now = SDL_GetPerformanceCounter();
    }
    m_LastFrame = now;
}
} // namespace host
