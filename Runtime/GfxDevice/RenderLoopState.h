#pragma once
// What one camera's rendering tells the passes it applies: a render context the render loop makes per camera and
// passes down to pass application (no process-wide snapshot). Work outside any camera uses the default one.
#include <cstdint>

// What grab passes need of the camera that renders.
struct CurrentCameraState
{
    float pixelRect[4] = {0, 0, 0, 0}; // x, y, width, height
    float projection[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    uint8_t hdr = 0;
};

struct RenderLoopState
{
    // The fog mode that passes with fog mode -1 use (0 off, 1 linear, 2 exp, 3 exp2); the default state's comes
    // from the level's render settings.
    int fogMode = 0;
    // While false, pass application leaves the stencil state alone.
    bool applyStencil = true;
    // The camera that renders (null outside a camera: grab passes copy nothing).
    const CurrentCameraState* camera = nullptr;

    // No camera, the render settings' fog, stencil applied.
    static const RenderLoopState& Default();
    static void SetDefaultFogMode(int mode);
    // The pre-pass loop sets its own stencil states while its passes apply.
    static void SetDefaultApplyStencil(bool apply);
};

// What the layers below rendering (render textures, grab passes, the supersampled screen shot) ask of the render
// manager, which fills these when it is created: its window rectangle, current viewport and current camera, its
// cameras by instance ID, and the frame's rendering steps. Unset entries do nothing; without a window rectangle
// the device's target size is the window.
struct RenderManagerSlots
{
    bool (*getWindowRect)(float rect[4]); // x, y, width, height
    void (*setWindowRect)(const float rect[4]);
    int32_t (*getCameraCount)();
    int32_t (*getCameraInstanceID)(int32_t index);
    // False when the camera no longer exists.
    bool (*getNormalizedViewportRect)(int32_t camera, float rect[4]);
    void (*setNormalizedViewportRect)(int32_t camera, const float rect[4]);
    // Returns the camera to the projection computed from its parameters (projection and culling matrices
    // implicit again, marked dirty).
    void (*resetProjectionMatrix)(int32_t camera);
    bool (*getPixelRect)(int32_t camera, float rect[4]);
    // The pixel rectangle of the camera that renders now; false without one (camera-sized render textures).
    bool (*getCurrentCameraPixelRect)(float rect[4]);
    // The camera that renders now (pixel rectangle, projection, HDR); false without one.
    bool (*getCurrentCameraState)(CurrentCameraState& state);
    // The rounded pixel rectangle of the camera last set up, which binding the back buffer restores.
    bool (*getCurrentViewport)(int viewport[4]);
    bool (*getProjectionMatrix)(int32_t camera, float matrix[16]); // column-major
    void (*setProjectionMatrix)(int32_t camera, const float matrix[16]);
    bool (*isOrthographic)(int32_t camera);
    void (*renderAllCameras)();
    // The immediate-mode GUI's repaint and the screen-space overlay canvases.
    void (*repaintGUI)();
    void (*renderOverlayCanvases)();
};
RenderManagerSlots& GetRenderManagerSlots();
