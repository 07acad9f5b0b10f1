#pragma once
// The host's graphics-context hooks the OpenGL ES devices call. The host layer installs its own set with
// SetHostGLESEntries; until it does, the defaults below run over an off-screen surface of the platform's
// OpenGL ES layer (made by HostInitGLESContext, released by HostDestroyGLESContext).
struct HostGLESEntries
{
    // Makes the main display's context current; true when a context existed. type is the device type
    // (8 or 11), width and height the requested surface size.
    bool (*initContext)(int type, int width, int height) = nullptr;
    void (*makeContextCurrent)() = nullptr;
    void (*clearContext)() = nullptr;
    // Returns its argument; the default also releases the off-screen surface and context it made.
    void* (*destroyContext)(void* context) = nullptr;
    bool (*isValidState)() = nullptr;
    // Sets lost (whether the context was lost) and answers whether the device may go on. After a loss the
    // host's new context is current.
    bool (*handleInvalidState)(bool& lost) = nullptr;
    // After a lost context, once the device has reloaded its resources into the new one: the host remakes its
    // own surfaces (the device's back buffer among them). The default does nothing.
    void (*contextRestored)() = nullptr;
    // Hands a finished frame to the host.
    void (*presentFrame)() = nullptr;
};

// Null members fall back to the defaults.
void SetHostGLESEntries(const HostGLESEntries& entries);
void ResetHostGLESEntries();
// The entries as the host set them (null members: the defaults run).
const HostGLESEntries& GetHostGLESEntries();

bool HostInitGLESContext(int type, int width, int height);
void HostMakeGLESContextCurrent();
void HostClearGLESContext();
void* HostDestroyGLESContext(void* context);
bool HostGLESIsValidState();
bool HostGLESHandleInvalidState(bool& lost);
void HostGLESContextRestored();
void HostPresentFrame();
