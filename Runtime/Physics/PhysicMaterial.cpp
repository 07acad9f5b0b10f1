#include "Runtime/Physics/PhysicMaterial.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Platform/Physics/PhysicsScene.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Serialize/FieldRenameRegistry.h"
#include "Runtime/Utilities/Log.h"

PhysicMaterial::PhysicMaterial(MemLabelId label, ObjectCreationMode mode)
    : NamedObject(label, mode), dynamicFriction(0.4f), staticFriction(0.4f), bounciness(0.0f), frictionCombine(0),
      bounceCombine(0), dynamicFriction2(0.0f), staticFriction2(0.0f), m_MaterialIndex(-1), m_Material(nullptr),
      m_SavedDesc(nullptr)
{
}

PhysicMaterial::~PhysicMaterial()
{
    ReleaseKitMaterial();
    ORVEL_DELETE(m_SavedDesc, kMemPhysics);
}

bool PhysicMaterial::CleanupOnMainThread()
{
    ReleaseKitMaterial();
    return true;
}

void PhysicMaterial::Reset()
{
    Super::Reset();
    dynamicFriction = 0.4f;
    staticFriction = 0.4f;
    bounciness = 0.0f;
    frictionCombine = 0;
    bounceCombine = 0;
    frictionDirection2 = Vector3f::zero;
    dynamicFriction2 = 0.0f;
    staticFriction2 = 0.0f;
}

void PhysicMaterial::FillDescription(physics::MaterialDesc& desc) const
{
    desc.dynamicFriction = dynamicFriction;
    desc.staticFriction = staticFriction;
    desc.restitution = std::isnan(bounciness) ? bounciness : std::clamp(bounciness, 0.0f, 1.0f);
    desc.dynamicFrictionV = dynamicFriction2;
    desc.staticFrictionV = staticFriction2;
    desc.dirOfAnisotropy = physics::Vec3{1.0f, 0.0f, 0.0f};
    desc.flags = 0;
    desc.frictionCombineMode = frictionCombine;
    desc.restitutionCombineMode = bounceCombine;
}

void PhysicMaterial::FinishLoad(int32_t mode)
{
    Super::FinishLoad(mode);
    physics::Scene* scene = GetDynamicsScene();
    if (scene == nullptr)
        return;
    physics::MaterialDesc desc;
    FillDescription(desc);
    if (!desc.IsValid())
    {
        // The kit refuses it: no kit material, and shapes fall back to the default material.
        ReleaseKitMaterial();
        m_MaterialIndex = 0;
        ErrorStringObject((std::string("Invalid physics material ") + GetName()).c_str(), GetInstanceID());
        return;
    }
    if (m_Material != nullptr)
        m_Material->loadFromDesc(desc);
    else
    {
        m_Material = scene->createMaterial(desc);
        m_MaterialIndex = m_Material != nullptr ? m_Material->getMaterialIndex() : 0;
        if (m_Material == nullptr)
            return;
    }
    UpdateAnisotropy();
    PhysicsManager* manager = GetPhysicsManager();
    if (manager != nullptr && manager->GetDefaultMaterial() == this)
        CopyToDefaultMaterial();
}

void PhysicMaterial::UpdateAnisotropy()
{
    const float length = Magnitude(frictionDirection2);
    if (!(length >= 0.1f) || !std::isfinite(length))
    {
        m_Material->setDirOfAnisotropy(physics::Vec3{});
        m_Material->setFlags(m_Material->getFlags() & ~physics::kAnisotropic);
        return;
    }
    const Vector3f direction = frictionDirection2 / length;
    m_Material->setDirOfAnisotropy(physics::Vec3{direction.x, direction.y, direction.z});
    m_Material->setFlags(m_Material->getFlags() | physics::kAnisotropic);
}

void PhysicMaterial::CopyToDefaultMaterial()
{
    physics::Scene* scene = GetDynamicsScene();
    if (scene == nullptr || m_Material == nullptr)
        return;
    physics::MaterialDesc desc;
    m_Material->saveToDesc(desc);
    scene->getMaterialFromIndex(0)->loadFromDesc(desc);
}

bool PhysicMaterial::ReleaseKitMaterial()
{
    if (m_Material != nullptr)
    {
        if (physics::Scene* scene = GetDynamicsScene())
            scene->releaseMaterial(*m_Material);
        m_Material = nullptr;
    }
    return true;
}

void PhysicMaterial::SaveKitMaterial()
{
    if (m_Material == nullptr)
        return;
    if (m_SavedDesc == nullptr)
        m_SavedDesc = ORVEL_NEW(physics::MaterialDesc, kMemPhysics)();
    m_Material->saveToDesc(*m_SavedDesc);
    ReleaseKitMaterial();
}

void PhysicMaterial::RestoreKitMaterial()
{
    physics::Scene* scene = GetDynamicsScene();
    if (m_SavedDesc == nullptr || scene == nullptr)
        return;
    m_Material = scene->createMaterial(*m_SavedDesc);
    ORVEL_DELETE(m_SavedDesc, kMemPhysics);
    m_SavedDesc = nullptr;
    if (m_Material == nullptr)
    {
        ErrorStringObject((std::string("Invalid physics material ") + GetName()).c_str(), GetInstanceID());
        m_MaterialIndex = 0;
        return;
    }
    m_MaterialIndex = m_Material->getMaterialIndex();
}

void PhysicMaterial::InitializeClass() { RegisterFieldRename("PhysicMaterial", "bouncyness", "bounciness"); }

IMPLEMENT_OBJECT_CLASS(PhysicMaterial)
IMPLEMENT_OBJECT_SERIALIZE(PhysicMaterial)
