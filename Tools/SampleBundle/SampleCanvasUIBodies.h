#pragma once
// The object bodies of the "Canvas UI" level's canvas elements, shared by the level's parts: rect transforms,
// canvases, canvas renderers, script assets and the quads script's behaviours.
#include <cstdint>
#include <vector>

namespace samplecanvasui
{
struct RectLayout
{
    float anchorMin[2] = {0.5f, 0.5f};
    float anchorMax[2] = {0.5f, 0.5f};
    float anchored[2] = {0.0f, 0.0f};
    float sizeDelta[2] = {100.0f, 100.0f};
    float pivot[2] = {0.5f, 0.5f};
};

std::vector<uint8_t> CanvasUIRectBody(int32_t gameObject, const RectLayout& layout, const std::vector<int32_t>& children,
                                      int32_t parent, float x = 0.0f, float y = 0.0f, float z = 0.0f, float scale = 1.0f);
// Mode 0 overlay, 1 camera, 2 world.
std::vector<uint8_t> CanvasUICanvasBody(int32_t gameObject, int32_t mode, int32_t camera, float planeDistance,
                                        int16_t sortingOrder = 0);
std::vector<uint8_t> CanvasUIRendererBody(int32_t gameObject);
// A script of a named class in the given image and namespace.
std::vector<uint8_t> CanvasUIScriptIn(const char* className, const char* nameSpace, const char* image);
// A quads behaviour (script asset `script`) of this colour and role (0 plain, 1 mask, 2 drawn through the mask).
std::vector<uint8_t> CanvasUIQuadsBody(int32_t gameObject, const float color[4], int32_t role, int32_t script);
} // namespace samplecanvasui
