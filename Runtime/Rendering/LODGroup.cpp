#include "Runtime/Rendering/LODGroup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Rendering/CullingScene.h"
#include "Runtime/Rendering/LODGroupRegistry.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Utilities/Log.h"

IMPLEMENT_OBJECT_CLASS(LODGroup)
IMPLEMENT_OBJECT_SERIALIZE(LODGroup)

using namespace Orvel;

namespace
{
constexpr int32_t kNotRegistered = -1;
constexpr int32_t kRegisteredDisabled = 0;

SceneEntry* SceneEntryOf(Renderer& renderer)
{
    if (renderer.GetSceneHandle() == -1)
        return nullptr;
    CullingScene* scene = GetScenePtr();
    return scene != nullptr ? &scene->GetEntry(renderer.GetSceneHandle()) : nullptr;
}

const char* NameOf(const Component& component)
{
    const GameObject* gameObject = component.GetGameObjectPtr();
    return gameObject != nullptr ? gameObject->GetName() : "";
}
} // namespace

LODGroup::LODGroup(MemLabelId label, ObjectCreationMode mode)
    : Component(label, mode), m_LocalReferencePoint(0, 0, 0), m_Size(1.0f), m_Enabled(true),
      m_ScreenRelativeTransitionHeight(0.0f), m_GroupIndex(kNotRegistered)
{
}

LODGroup::~LODGroup() { Unregister(); }

void LODGroup::InitializeClass()
{
    RegisterMessageHandler(kClassID, kOnTransformChanged,
                           [](Object* receiver, int32_t, MessageData& data) {
                               static_cast<LODGroup*>(receiver)->TransformChanged(data.data.intValue);
                           },
                           0);
}

void LODGroup::Reset()
{
    Super::Reset();
    m_LocalReferencePoint = Vector3f(0, 0, 0);
    m_Size = 1.0f;
    m_LODs.clear();
    m_ScreenRelativeTransitionHeight = 0.0f;
}

void LODGroup::SmartReset()
{
    Reset();
    for (float height : {0.6f, 0.3f, 0.1f})
    {
        LOD level;
        level.screenRelativeHeight = height;
        m_LODs.push_back(level);
    }
}

void LODGroup::CheckConsistency()
{
    Super::CheckConsistency();
    if (m_LODs.size() > size_t(kMaximumLODLevels))
        m_LODs.resize(size_t(kMaximumLODLevels));
}

void LODGroup::FinishLoad(int32_t mode)
{
    Super::FinishLoad(mode);
    Unregister();
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject != nullptr && gameObject->IsActive())
        Register();
    Refresh();
}

void LODGroup::Deactivate(int32_t operation)
{
    Unregister();
    Super::Deactivate(operation);
}

Vector3f LODGroup::WorldReferencePoint() const
{
    GameObject* gameObject = GetGameObjectPtr();
    const Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    return transform != nullptr ? transform->TransformPoint(m_LocalReferencePoint) : m_LocalReferencePoint;
}

float LODGroup::WorldSize() const
{
    GameObject* gameObject = GetGameObjectPtr();
    const Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    if (transform == nullptr)
        return m_Size;
    const Vector3f scale = transform->GetApproxWorldScale();
    return m_Size * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
}

void LODGroup::Register()
{
    // Registered twice, the group would leave a record behind that outlives it.
    Unregister();
    LODGroupRegistry* registry = GetLODGroupRegistryPtr();
    if (m_Enabled && registry != nullptr)
        registry->AddGroup(*this, WorldReferencePoint(), WorldSize());
    else
        m_GroupIndex = kRegisteredDisabled;
    for (size_t level = 0; level < m_LODs.size(); ++level)
        for (const LODRenderer& reference : m_LODs[level].renderers)
        {
            Renderer* renderer = reference.renderer;
            if (renderer == nullptr)
                continue;
            const uint32_t bit = 1u << level;
            if (renderer->GetLODGroup() == nullptr)
            {
                renderer->SetLODGroup(this);
                if (SceneEntry* entry = SceneEntryOf(*renderer))
                {
                    entry->lodGroupIndex = uint32_t(m_GroupIndex);
                    entry->lodMask = bit;
                }
                m_Renderers.push_back(renderer);
            }
            else if (renderer->GetLODGroup() != this)
            {
                const std::string text = std::string("Renderer '") + NameOf(*renderer) +
                                         "' is registered with more than one LODGroup ('" + NameOf(*this) + "' and '" +
                                         NameOf(*renderer->GetLODGroup()) + "').";
                WarningStringObject(text.c_str(), renderer->GetInstanceID());
            }
            else if (SceneEntry* entry = SceneEntryOf(*renderer))
                entry->lodMask |= bit;
        }
}

void LODGroup::Unregister()
{
    if (m_GroupIndex == kNotRegistered)
        return;
    for (Renderer* renderer : std::vector<Renderer*>(m_Renderers))
    {
        renderer->SetLODGroup(nullptr);
        if (SceneEntry* entry = SceneEntryOf(*renderer))
        {
            entry->lodGroupIndex = 0;
            entry->lodMask = 0;
        }
    }
    m_Renderers.clear();
    if (m_GroupIndex >= 1)
        if (LODGroupRegistry* registry = GetLODGroupRegistryPtr())
            registry->RemoveGroup(*this);
    m_GroupIndex = kNotRegistered;
}

void LODGroup::Refresh()
{
    if (m_GroupIndex == kNotRegistered)
        return;
    Unregister();
    Register();
}

void LODGroup::TransformChanged(int32_t mask)
{
    LODGroupRegistry* registry = GetLODGroupRegistryPtr();
    if (m_GroupIndex < 1 || registry == nullptr)
        return;
    if ((mask & kScaleChanged) != 0)
        registry->UpdateRecord(m_GroupIndex, *this, WorldReferencePoint(), WorldSize());
    else
        registry->SetRecordPoint(m_GroupIndex, WorldReferencePoint());
}

uint32_t LODGroup::LevelBitsOf(const Renderer& renderer) const
{
    uint32_t bits = 0;
    const int32_t id = renderer.GetInstanceID();
    for (size_t level = 0; level < m_LODs.size() && level < size_t(kMaximumLODLevels); ++level)
        for (const LODRenderer& reference : m_LODs[level].renderers)
            if (reference.renderer.GetInstanceID() == id)
                bits |= 1u << level;
    return bits;
}

void LODGroup::GetRendererLODInfo(const Renderer& renderer, uint32_t& groupIndex, uint32_t& levelBits) const
{
    groupIndex = 0;
    levelBits = 0;
    if (renderer.GetLODGroup() != this || m_GroupIndex == kNotRegistered)
        return;
    groupIndex = uint32_t(m_GroupIndex);
    levelBits = LevelBitsOf(renderer);
}

void LODGroup::RemoveRenderer(Renderer& renderer)
{
    const auto it = std::find(m_Renderers.begin(), m_Renderers.end(), &renderer);
    if (it == m_Renderers.end())
        return;
    *it = m_Renderers.back();
    m_Renderers.pop_back();
}

void LODGroup::SetGroupIndex(int32_t index)
{
    m_GroupIndex = index;
    for (Renderer* renderer : m_Renderers)
        if (SceneEntry* entry = SceneEntryOf(*renderer))
            entry->lodGroupIndex = uint32_t(index);
}
