#pragma once
// The one table of lens-flare sources (from lens-flare components and lights), with one fade per source for every
// camera that draws flares. Each render of such a camera casts a ray to every source, fades it in or out, and
// draws the visible flares along the line from the source's screen position through the screen centre.
#include <cstdint>
#include <map>
#include <vector>

#include "Runtime/Image/ColorRGBAf.h"
#include "Runtime/Math/Vector3.h"

class Camera;
class Flare;
struct VertexChannelBinding;
namespace Orvel
{
class Material;
}

struct FlareEntry
{
    ColorRGBAf color;
    Vector3f position; // a world point, or a world direction for directional sources
    int32_t flare;     // instance ID of the asset; 0 = none
    uint32_t layerBit;
    uint32_t ignoreLayers;
    float brightness;
    float fadeSpeed;
    bool directional;
    bool used;
};

// The image rectangle of a sheet layout: u from uMin to uMax, v from the top of the sheet from vTop to vBottom.
struct FlareImageRect
{
    float uMin, uMax, vTop, vBottom;
};
FlareImageRect FlareLayoutRect(int32_t layout, uint32_t image, float hx, float hy);

class FlareTable
{
public:
    int32_t AddFlare();
    void UpdateFlare(int32_t slot, int32_t flare, const Vector3f& position, bool directional, const ColorRGBAf& color,
                     uint32_t layerBit, uint32_t ignoreLayers, float brightness, float fadeSpeed);
    void DeleteFlare(int32_t slot);
    // Fades of a camera, keyed by its instance ID; entries that no longer resolve are skipped.
    void AddCamera(const Camera& camera);
    void RemoveCamera(const Camera& camera);
    void RemoveCameraID(int32_t cameraInstanceID);
    // Fades the sources for the current camera and draws the visible flares.
    void Render();

    const std::vector<FlareEntry>& GetFlares() const { return m_Flares; }
    // The camera's fades, or null when it draws no flares.
    const std::vector<float>* GetFades(const Camera& camera) const;

private:
    void UpdateFades(Camera& camera, std::vector<float>& fades);
    void DrawFlare(Flare& flare, const Vector3f& p, const FlareEntry& entry, const VertexChannelBinding& channels,
                   float brightness);

    std::map<int32_t, std::vector<float>> m_CameraFades;
    std::vector<FlareEntry> m_Flares;
};

FlareTable& GetFlareTable();
// The flare material of "Hidden/Internal-Flare", tried again on every use while the shader is missing.
Orvel::Material* GetFlareMaterial();
