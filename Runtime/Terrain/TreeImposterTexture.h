#pragma once
// The images distant trees are drawn with: every tree prototype of a terrain, seen from the rendering camera's
// pitch and yaw, in its own slice of one strip-shaped render texture, drawn by a hidden orthographic camera.
// Images are drawn again only when the view turns; a mipmapped copy is drawn once the view has been steady.
#include <cstdint>
#include <vector>

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Rect.h"

class Camera;
class RenderTexture;
class TreeDatabase;

namespace TreeImposterLayout
{
// The strip width for prototypes of these aspects (0 without any) and each one's area in texture coordinates.
int StripWidth(const std::vector<float>& aspects, int height, int maxWidth, std::vector<Rectf>* areas);
// An angle difference brought into (-pi, pi].
float WrapAngle(float radians);
// The billboard shader's two values from the pitch of the last rendering.
void ViewAngleFactors(float pitch, float& factor, float& fade);
} // namespace TreeImposterLayout

// When the images must be drawn: kept apart from the device so the rule can be checked on its own.
struct TreeImposterSchedule
{
    float lastPitch;
    float lastYaw;
    bool usingMipmapped = true;
    int32_t steadyFrames = 0;

    TreeImposterSchedule();
    // Whether this update renders; swapped when the target texture changed.
    bool Decide(float pitch, float yaw, bool targetOnDevice, bool& swapped);
};

class TreeImposterTexture
{
public:
    // Supported follows the device's render textures.
    explicit TreeImposterTexture(const TreeDatabase& database);
    TreeImposterTexture(const TreeDatabase& database, bool supported);
    ~TreeImposterTexture();
    TreeImposterTexture(const TreeImposterTexture&) = delete;
    TreeImposterTexture& operator=(const TreeImposterTexture&) = delete;

    // True when the camera switched textures: the caller binds the current one again.
    bool UpdateImposters(Camera& camera);
    void GetViewAngleFactors(float& factor, float& fade) const;
    RenderTexture* GetCurrentTexture() const;
    bool IsSupported() const { return m_Supported; }
    const std::vector<Rectf>& GetAreas() const { return m_Areas; }
    const Matrix4x4f& GetCameraOrientation() const { return m_CameraOrientation; }
    int GetWidth() const { return m_Width; }
    const TreeImposterSchedule& GetSchedule() const { return m_Schedule; }
    Camera* GetCamera() const;

    static RenderTexture* CreateImposterTarget(int width, int height, bool mipmaps);

private:
    void RenderPrototypeImage(Camera& camera, const Rectf& area, size_t prototype);
    void PointCameraAt(RenderTexture* texture);

    const TreeDatabase* m_Database;
    std::vector<Rectf> m_Areas;
    int32_t m_CameraObjectID = 0;
    int32_t m_TextureID = 0;
    int32_t m_MipmappedTextureID = 0;
    bool m_Supported = false;
    TreeImposterSchedule m_Schedule;
    int32_t m_TextureHeight = 256;
    int32_t m_MaximumWidth = 2048;
    int32_t m_Width = 0;
    Matrix4x4f m_CameraOrientation;
};
