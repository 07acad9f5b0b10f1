#pragma once
// An optional window on the desktop's window system (X11 through SDL2) in which the host shows its frames:
// the native handles an EGL window surface is made on, and the window's events (pointer, keys, text, size,
// minimising, closing) in a plain form the host turns into touches and keyboard input. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

namespace host
{
enum DesktopEventKind
{
    kDesktopNone,
    kDesktopQuit,        // the window was closed
    kDesktopPointerDown, // left button (or one finger) went down at (x, y)
    kDesktopPointerMove, // moved while down
    kDesktopPointerUp,
    kDesktopResized,     // new size in points (width, height)
    kDesktopMinimized,
    kDesktopRestored,
    kDesktopText,        // typed text (UTF-8)
    kDesktopKey,         // a key went down (again while held) or up: keyCode, down, and key for the editing keys
};

enum DesktopKey
{
    kDesktopKeyOther,
    kDesktopKeyReturn,
    kDesktopKeyEscape,
    kDesktopKeyBackspace,
};

struct DesktopEvent
{
    DesktopEventKind kind = kDesktopNone;
    double x = 0, y = 0; // points from the window's top-left corner
    int width = 0, height = 0;
    std::string text;
    DesktopKey key = kDesktopKeyOther;
    int keyCode = 0;  // the engine's key code (ASCII keys as their lower-case character, 273 up on), 0 for none
    bool down = false;
    // A down for a key already held (the window system's key repeat).
    bool repeat = false;
    double time = 0; // seconds
};

class DesktopWindow
{
public:
    // Opens a window of width x height points. Null with outError set when there is no display ("no display:
    // use the headless mode or set DISPLAY") or the window system refuses.
    static std::unique_ptr<DesktopWindow> Open(int width, int height, const char* title, std::string& outError);
    // The part of the first display windows may take (without panels and docks), in points; false when there
    // is no display.
    static bool UsableDisplaySize(int& width, int& height);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // The EGL platform value of the window system and its native display, for SetGLWindowSystem.
    unsigned EGLPlatform() const;
    void* NativeDisplay() const { return m_NativeDisplay; }
    // A pointer to the native window id, for GLSurface::CreateWindow.
    void* NativeWindow() { return &m_NativeWindow; }
    // Takes the next event; false when none is waiting.
    bool Poll(DesktopEvent& out);
    // Waits until at least the interval has passed since the previous call (frame pacing).
    void PaceFrames(double intervalSeconds);

private:
    DesktopWindow() = default;
    void* m_Window = nullptr; // SDL_Window
    void* m_NativeDisplay = nullptr;
    unsigned long m_NativeWindow = 0;
    bool m_PointerDown = false;
    uint64_t m_LastFrame = 0;
};
} // namespace host
