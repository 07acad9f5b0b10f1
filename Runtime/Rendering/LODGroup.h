#pragma once
// Up to eight levels of detail of one object, each a screen-relative height and the renderers that draw it. A
// registered group owns a record in the registry; its renderers carry the group's record index and their level
// bits in their scene entries, so the cull keeps each one by a single byte test.
#include <cstdint>
#include <vector>

#include "Runtime/Math/Vector3.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Scene/Component.h"
#include "Runtime/Sprites/SpriteStoredVectors.h"

class Renderer;

struct LODRenderer
{
    PPtr<Renderer> renderer;

    static const char* GetTypeString() { return "LODRenderer"; }
    static constexpr bool kMightContainPPtr = true;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(renderer, "renderer");
    }
};

struct LOD
{
    float screenRelativeHeight = 0.0f;
    std::vector<LODRenderer> renderers;

    static const char* GetTypeString() { return "LOD"; }
    static constexpr bool kMightContainPPtr = true;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(screenRelativeHeight, "screenRelativeHeight");
        transfer.Transfer(renderers, "renderers");
    }
};

class LODGroup : public Orvel::Component
{
    REGISTER_DERIVED_CLASS(LODGroup, Orvel::Component, 205)
    DECLARE_OBJECT_SERIALIZE()
public:
    LODGroup(MemLabelId label, ObjectCreationMode mode);
    ~LODGroup() override;

    static void InitializeClass();

    void Reset() override;
    void SmartReset();
    void CheckConsistency() override;
    void FinishLoad(int32_t mode) override;
    void Deactivate(int32_t operation) override;

    void Register();
    void Unregister();
    void Refresh();
    // "OnTransformChanged" with the change mask: a scale change recomputes the record, others move its point.
    void TransformChanged(int32_t mask);

    // The record index and the level bits of a renderer this group registered (0, 0 for any other).
    void GetRendererLODInfo(const Renderer& renderer, uint32_t& groupIndex, uint32_t& levelBits) const;
    void RemoveRenderer(Renderer& renderer);
    void SetGroupIndex(int32_t index);
    int32_t GetGroupIndex() const { return m_GroupIndex; }

    // The world reference point and size (m_Size times the largest absolute component of the world scale).
    Vector3f WorldReferencePoint() const;
    float WorldSize() const;

    Vector3f m_LocalReferencePoint;
    float m_Size;
    std::vector<LOD> m_LODs;
    bool m_Enabled;
    float m_ScreenRelativeTransitionHeight;

    const std::vector<Renderer*>& GetRegisteredRenderers() const { return m_Renderers; }

private:
    uint32_t LevelBitsOf(const Renderer& renderer) const;
    int32_t m_GroupIndex;
    std::vector<Renderer*> m_Renderers;
};

template <class TransferFunction>
void LODGroup::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    StoredSpriteVector3 point{m_LocalReferencePoint};
    transfer.Transfer(point, "m_LocalReferencePoint", kSpriteVectorMetaFlag);
    transfer.Transfer(m_Size, "m_Size");
    transfer.Transfer(m_ScreenRelativeTransitionHeight, "m_ScreenRelativeTransitionHeight");
    transfer.Transfer(m_LODs, "m_LODs");
    transfer.Transfer(m_Enabled, "m_Enabled", 1);
}
