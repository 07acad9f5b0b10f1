#pragma once
// A projector casts its material onto the renderers inside its frustum, like a slide projector (blob shadows,
// decals): registered as a renderable at its material's queue, it redraws every visible renderer its frustum
// touches with its own material, after setting the matrices that map the renderer into its texture space.
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Rendering/Renderable.h"
#include "Runtime/Rendering/SerializedRenderingTypes.h"
#include "Runtime/Scene/Behaviour.h"

class Shader;
struct CullingOutput;
namespace Orvel
{
class Material;
}

// A projector without material, or with one in the geometry queue, draws after the opaque geometry.
constexpr int kProjectorDefaultQueue = 2501;

struct ProjectorMatrices
{
    Matrix4x4f texture;      // "_Projector" before the object's world matrix
    Matrix4x4f distance;     // "_ProjectorDistance"
    Matrix4x4f clipDistance; // "_ProjectorClip"
    Matrix4x4f clip;         // the projector's clip space, whose planes bound the renderers it touches
    Orvel::Material* material;
    Shader* shader;
    int passCount;
};

class Projector : public Orvel::Behaviour, public Renderable
{
    REGISTER_DERIVED_CLASS(Projector, Orvel::Behaviour, 119)
    DECLARE_OBJECT_SERIALIZE()
public:
    Projector(MemLabelId label, ObjectCreationMode mode);
    ~Projector() override;

    static void InitializeClass();

    void Reset() override;
    void CheckConsistency() override;
    void JoinManagers() override;
    void LeaveManagers() override;

    Matrix4x4f GetProjectionMatrix() const;
    void SetupProjectorMatrices(Orvel::Material* material, ProjectorMatrices& out) const;
    void Render(const CullingOutput& output);
    // Renders for the render manager's current camera with its culling output.
    void RenderRenderable() override;
    // The queue the projector registers at for its material.
    int GetRegisteredQueue() const;

    float m_NearClipPlane;
    float m_FarClipPlane;
    float m_FieldOfView;
    float m_AspectRatio;
    bool m_Orthographic;
    float m_OrthographicSize;
    StoredBitField m_IgnoreLayers;
    PPtr<Orvel::Material> m_Material;

private:
    bool m_Registered;
};

template <class TransferFunction>
void Projector::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_NearClipPlane, "m_NearClipPlane", 0x800);
    transfer.Transfer(m_FarClipPlane, "m_FarClipPlane", 0x800);
    transfer.Transfer(m_FieldOfView, "m_FieldOfView", 0x800);
    transfer.Transfer(m_AspectRatio, "m_AspectRatio");
    transfer.Transfer(m_Orthographic, "m_Orthographic");
    transfer.Align();
    transfer.Transfer(m_OrthographicSize, "m_OrthographicSize");
    transfer.Transfer(m_Material, "m_Material", 0x800);
    transfer.Transfer(m_IgnoreLayers, "m_IgnoreLayers");
}
