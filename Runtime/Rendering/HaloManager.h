#pragma once
// The level's halos: glowing camera-facing discs at points of the scene, from halo components and lights with
// their halo on. Once per camera it draws every entry in one streaming-buffer strip with the halo material, at
// render queue 3000.
#include <cstdint>
#include <vector>

#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Objects/GameManager.h"
#include "Runtime/Rendering/Renderable.h"

namespace Orvel
{
class Material;
}

// At most this many halos go into one draw (21 vertices each, below the 16-bit vertex range).
constexpr size_t kMaxDrawnHalos = 3120;
constexpr int kHaloRenderQueue = 3000;
constexpr uint32_t kHaloVerticesPerHalo = 21;

struct HaloEntry
{
    Vector3f position;
    ColorRGBA32 color;
    float size;
    int32_t handle;
    int32_t layerMask;
};

class HaloManager : public LevelGameManager, public Renderable
{
    REGISTER_DERIVED_CLASS(HaloManager, LevelGameManager, 127)
public:
    HaloManager(MemLabelId label, ObjectCreationMode mode);
    ~HaloManager() override;

    void FinishLoad(int32_t mode) override;

    int32_t AddHalo();
    void UpdateHalo(int32_t handle, const Vector3f& position, ColorRGBA32 color, float size, int32_t layerMask);
    void DeleteHalo(int32_t handle);
    const std::vector<HaloEntry>& GetHalos() const { return m_Halos; }

    // Draws the halos for the render manager's current camera.
    void RenderRenderable() override;
    // The vertices of the halos the camera sees (21 each) into out; the count written.
    static uint32_t WriteHaloVertices(const std::vector<HaloEntry>& halos, const float worldToCamera[16],
                                      uint32_t cullingMask, void* out);

private:
    std::vector<HaloEntry> m_Halos;
    bool m_Registered;
};

// The level's halo manager (entry 19 of the manager table), or null.
HaloManager* GetHaloManager();
// The halo material of "Hidden/Internal-Halo", made on first use and kept; null while the shader is missing.
Orvel::Material* GetHaloMaterial();
