#pragma once
// A coloured disc of a given size drawn around its transform by the level's halo manager; HaloLayer is a marker
// component without behaviour of its own.
#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Scene/Behaviour.h"

class Halo : public Orvel::Behaviour
{
    REGISTER_DERIVED_CLASS(Halo, Orvel::Behaviour, 122)
    DECLARE_OBJECT_SERIALIZE()
public:
    Halo(MemLabelId label, ObjectCreationMode mode);
    ~Halo() override;

    static void InitializeClass();

    void Reset() override;
    void CheckConsistency() override;
    void FinishLoad(int32_t mode) override;
    void JoinManagers() override;
    void LeaveManagers() override;
    // "OnTransformChanged".
    void TransformChanged();

    ColorRGBA32 m_Color;
    float m_Size;
    int32_t GetHandle() const { return m_Handle; }

private:
    void UpdateEntry();
    int32_t m_Handle;
};

class HaloLayer : public Orvel::Behaviour
{
    REGISTER_DERIVED_CLASS(HaloLayer, Orvel::Behaviour, 125)
    DECLARE_OBJECT_SERIALIZE()
public:
    HaloLayer(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}
};

template <class TransferFunction>
void Halo::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Color, "m_Color", 0x800);
    transfer.Transfer(m_Size, "m_Size", 0x800);
}

template <class TransferFunction>
void HaloLayer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}
