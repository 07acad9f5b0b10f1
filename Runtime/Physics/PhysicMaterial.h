#pragma once
// The 3D surface asset: friction, bounciness, how two materials combine and optional anisotropic
// friction. Each loaded material owns one material of the dynamics scene, whose index shapes refer to.
#include "Runtime/Math/Vector3.h"
#include "Runtime/Objects/NamedObject.h"
#include "Runtime/Physics/PhysicsSerialize.h"

namespace physics
{
class Material;
struct MaterialDesc;
} // namespace physics

class PhysicMaterial : public NamedObject
{
    REGISTER_DERIVED_CLASS(PhysicMaterial, NamedObject, 134)
    DECLARE_OBJECT_SERIALIZE()
public:
    PhysicMaterial(MemLabelId label, ObjectCreationMode mode);
    ~PhysicMaterial() override;

    bool CleanupOnMainThread() override;
    void FinishLoad(int32_t mode) override;
    void Reset() override;

    // Data stored under "bouncyness" is read into bounciness.
    static void InitializeClass();
    void CopyToDefaultMaterial();
    bool ReleaseKitMaterial();
    // The scene recreation: the description kept while the scene is replaced, then a new kit material.
    void SaveKitMaterial();
    void RestoreKitMaterial();

    int32_t GetMaterialIndex() const { return m_MaterialIndex; }
    physics::Material* GetKitMaterial() const { return m_Material; }

    float dynamicFriction;
    float staticFriction;
    float bounciness;
    int32_t frictionCombine;
    int32_t bounceCombine;
    Vector3f frictionDirection2;
    float dynamicFriction2;
    float staticFriction2;

private:
    void FillDescription(physics::MaterialDesc& desc) const;
    void UpdateAnisotropy();

    int32_t m_MaterialIndex;
    physics::Material* m_Material;
    physics::MaterialDesc* m_SavedDesc;
};

template <class TransferFunction>
void PhysicMaterial::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(1);
    transfer.Transfer(dynamicFriction, "dynamicFriction");
    transfer.Transfer(staticFriction, "staticFriction");
    transfer.Transfer(bounciness, "bounciness");
    transfer.Transfer(frictionCombine, "frictionCombine");
    transfer.Transfer(bounceCombine, "bounceCombine");
    TransferVector3(transfer, frictionDirection2, "frictionDirection2");
    transfer.Transfer(dynamicFriction2, "dynamicFriction2");
    transfer.Transfer(staticFriction2, "staticFriction2");
}
