#pragma once
// The base of cloth simulated by the physics layer. The cloth owns the buffers the layer writes the simulated
// vertices, normals and triangles into after each step, and the render buffers a renderer draws from: the
// simulation buffers themselves, or unwelded copies when the mesh's seams need them. Setters push their values
// into a live layer cloth; a suspend counter keeps the cloth asleep while it is disabled or hidden.
#include <cstdint>
#include <vector>

#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Physics/ClothSetters.h"
#include "Runtime/Physics/PhysicsSerialize.h"
#include "Runtime/Scene/Behaviour.h"
#include "Runtime/Scene/BehaviourManager.h"

class Mesh;

namespace physics
{
class Cloth;
class ClothMesh;
class Scene;
struct ClothReceiveBuffers;
} // namespace physics

namespace Orvel
{
// The one generator all cloths draw their random accelerations from (main thread only); it starts over after
// every level load.
struct ClothRandom
{
    static constexpr uint32_t kSeedState[4] = {1u, 0x6C078966u, 0x714ACB3Fu, 0xDBFFE6DCu};
    static uint32_t Draw();
    static void Reset();
    static void GetState(uint32_t state[4]);
    // 1 - 2r for r uniform in [0, 1) from the low 23 bits of one draw.
    static float Spread();
};

class Cloth : public Behaviour
{
    REGISTER_DERIVED_ABSTRACT_CLASS(Cloth, Behaviour, 183)
    DECLARE_OBJECT_SERIALIZE()
public:
    // The wake counter the cloth wakes its layer cloth with: the float just below 0.4.
    static constexpr float kWakeCounter = 0.39999998f;

    Cloth(MemLabelId label, ObjectCreationMode mode);
    ~Cloth() override;

    static void InitializeClass();
    static void CleanupClass();

    void FinishLoad(int32_t mode) override;
    void Reset() override;
    void Deactivate(int32_t operation) override;
    void FixedUpdate() override;
    void SetEnabled(bool enabled) override;
    void JoinManagers() override;
    void LeaveManagers() override;

    // Follows a tear into the render buffers and copies the simulated vertices to the unwelded ones.
    virtual void UpdateRenderData();
    virtual void Sleep();
    virtual void Wake();
    virtual void CreateCloth() = 0;
    virtual void ReleaseCloth();
    // The renderer pauses an invisible cloth with true and resumes it with false.
    void SetSuspended(bool suspend);

    void SetBendingStiffness(float value);
    float GetBendingStiffness() const { return m_BendingStiffness; }
    void SetStretchingStiffness(float value);
    float GetStretchingStiffness() const { return m_StretchingStiffness; }
    void SetDamping(float value);
    float GetDamping() const { return m_Damping; }
    void SetThickness(float value);
    float GetThickness() const { return m_Thickness; }
    void SetUseGravity(bool value);
    bool GetUseGravity() const { return m_UseGravity; }
    void SetSelfCollision(bool value);
    bool GetSelfCollision() const { return m_SelfCollision; }
    void SetExternalAcceleration(const Vector3f& value) { m_ExternalAcceleration = value; }
    const Vector3f& GetExternalAcceleration() const { return m_ExternalAcceleration; }
    void SetRandomAcceleration(const Vector3f& value) { m_RandomAcceleration = value; }
    const Vector3f& GetRandomAcceleration() const { return m_RandomAcceleration; }

    physics::Cloth* GetKitCloth() const { return m_Cloth; }
    int32_t GetSuspendCount() const { return m_SuspendCount; }
    bool IsPutToSleep() const { return m_PutToSleep; }
    bool GetParametersChanged() const { return m_ParametersChanged; }
    // Set by every fixed step of a live cloth (its scene writes new vertices right after), cleared by the renderer.
    bool HasNewData() const { return m_NewData; }
    void ClearNewData() { m_NewData = false; }

    // What a renderer draws: render vertex and index counts over the render buffers.
    uint32_t GetVertexCount() const { return m_VertexCount; }
    uint32_t GetIndexCount() const { return m_IndexCount; }
    uint32_t GetRenderVertexCount() const { return m_RenderVertexCount; }
    uint32_t GetRenderIndexCount() const { return m_RenderIndexCount; }
    const Vector3f* GetRenderPositions() const { return m_RenderPositions->data(); }
    const Vector3f* GetRenderNormals() const { return m_RenderNormals->data(); }
    const uint16_t* GetRenderIndices() const { return m_RenderIndices->data(); }
    const std::vector<Vector2f>& GetUV0() const { return m_UV0; }
    const std::vector<Vector2f>& GetUV1() const { return m_UV1; }
    const std::vector<ColorRGBA32>& GetColors() const { return m_Colors; }
    const std::vector<Vector4f>& GetTangents() const { return m_Tangents; }
    bool RendersThroughRemap() const { return !m_Remap.empty(); }
    const std::vector<Vector3f>& GetSimulatedPositions() const { return m_Positions; }
    const std::vector<uint16_t>& GetParentIndices() const { return m_ParentIndices; }
    uint32_t GetKitVertexCount() const { return m_KitVertexCount; }

protected:
    // Buffers and counts from the mesh for a cloth with room for multiplier x its welded vertices (2 when it may
    // tear); positions, normals and tangents to world space when asked. False when the mesh gives no cloth.
    // meshRemap, when given, receives the simulation vertex of every mesh vertex.
    bool SetupMeshData(Mesh& mesh, bool worldSpace, uint32_t multiplier, std::vector<uint16_t>* meshRemap = nullptr);
    // A layer cloth mesh of the simulation buffers, or null ("Failed cooking cloth").
    physics::ClothMesh* CookClothMesh(bool tearable);
    // The layer's receive buffers over this cloth's simulation buffers.
    void FillReceiveBuffers(physics::ClothReceiveBuffers& buffers);
    void SwitchKitFlag(uint32_t flag, bool on);
    // The setters' range rule, then the value stored; the corrected value.
    float StoreChecked(float& field, float value, ClothRange range);
    // A value that acts only with its layer flag: set and the flag on, or just the flag off.
    void ApplyFlaggedValue(float value, bool on, uint32_t flag, void (physics::Cloth::*set)(float));
    void CountDisabled(bool disabled);
    // A new vertex's render attributes from the render vertex it was split from.
    void CopyRenderAttributes(uint32_t to, uint32_t from);

    float m_BendingStiffness;
    float m_StretchingStiffness;
    float m_Damping;
    float m_Thickness;
    bool m_UseGravity;
    bool m_SelfCollision;
    Vector3f m_ExternalAcceleration;
    Vector3f m_RandomAcceleration;

    physics::Cloth* m_Cloth;
    physics::Scene* m_ClothScene;
    uint32_t m_VertexCount;       // simulated vertices the cloth knows of
    uint32_t m_KitVertexCount;    // written by the layer after each step
    uint32_t m_RenderVertexCount;
    uint32_t m_IndexCount;
    uint32_t m_KitIndexCount;     // written by the layer
    uint32_t m_RenderIndexCount;
    uint32_t m_KitParentIndexCount; // written by the layer
    std::vector<Vector3f> m_Positions;
    std::vector<Vector3f> m_Normals;
    std::vector<uint16_t> m_Indices;
    std::vector<uint16_t> m_ParentIndices;
    // Unwelded render copies, used only with a remap.
    std::vector<Vector3f> m_UnweldedPositions;
    std::vector<Vector3f> m_UnweldedNormals;
    std::vector<uint16_t> m_UnweldedIndices;
    std::vector<Vector3f>* m_RenderPositions;
    std::vector<Vector3f>* m_RenderNormals;
    std::vector<uint16_t>* m_RenderIndices;
    std::vector<Vector2f> m_UV0;
    std::vector<Vector2f> m_UV1;
    std::vector<ColorRGBA32> m_Colors;
    std::vector<Vector4f> m_Tangents;
    std::vector<uint16_t> m_Remap;        // render vertex -> simulation vertex
    std::vector<uint16_t> m_FirstRenderOf; // simulation vertex -> its first render vertex (with a remap)
    uint32_t m_VertexMultiplier;  // room for this many times the welded vertices (2 when it may tear)
    bool m_RenderFacesFollow;     // the render faces are the simulation faces, unwelded, in the same order
    int32_t m_SuspendCount;
    bool m_PutToSleep;
    bool m_ParametersChanged;
    bool m_NewData;
    bool m_DisabledCounted; // the suspend counter holds the disabled state's count
    BehaviourListNode m_FixedUpdateNode;
};

template <class TransferFunction>
void Cloth::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_BendingStiffness, "m_BendingStiffness");
    transfer.Transfer(m_StretchingStiffness, "m_StretchingStiffness");
    transfer.Transfer(m_Damping, "m_Damping");
    transfer.Transfer(m_Thickness, "m_Thickness");
    transfer.Transfer(m_UseGravity, "m_UseGravity");
    transfer.Transfer(m_SelfCollision, "m_SelfCollision");
    transfer.Align();
    TransferVector3(transfer, m_ExternalAcceleration, "m_ExternalAcceleration", 0x200000);
    TransferVector3(transfer, m_RandomAcceleration, "m_RandomAcceleration", 0x200000);
}
} // namespace Orvel
