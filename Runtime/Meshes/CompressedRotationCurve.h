#pragma once
// Rotation curves of animation clips in their compressed stored form: key times in hundredths of a second
// as packed differences, key rotations as 32-bit quaternions and slopes in 6 bits.
#include <cstdint>
#include <string>

#include "Runtime/Math/AnimationCurve.h"
#include "Runtime/Meshes/PackedBitVector.h"

// A rotation curve and the path of the transform it animates.
struct QuaternionCurve
{
    std::string path;
    AnimationCurveQuat curve;
    uint32_t bindingHash = 0;  // computed once by the legacy animation binding; not stored

    static const char* GetTypeString() { return "QuaternionCurve"; }
    static constexpr bool kMightContainPPtr = false;
    static constexpr size_t kMinimumSerializedSize = 16;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(curve, "curve");
        transfer.Transfer(path, "path");
    }
};

// The stored record.
struct CompressedAnimationCurve
{
    static const char* GetTypeString() { return "CompressedAnimationCurve"; }
    static constexpr bool kMightContainPPtr = false;
    static constexpr size_t kMinimumSerializedSize = 52;

    std::string m_Path;
    PackedBitVector m_Times;
    PackedBitVector m_Values;
    PackedBitVector m_Slopes;
    int32_t m_PreInfinity = 0;
    int32_t m_PostInfinity = 0;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Path, "m_Path");
        TransferPackedBitVector<PackedBitVector::kIntForm>(transfer, m_Times, "m_Times");
        TransferPackedBitVector<PackedBitVector::kQuaternionForm>(transfer, m_Values, "m_Values");
        TransferPackedBitVector<PackedBitVector::kFloatForm>(transfer, m_Slopes, "m_Slopes");
        transfer.Transfer(m_PreInfinity, "m_PreInfinity");
        transfer.Transfer(m_PostInfinity, "m_PostInfinity");
    }
};

class CompressedRotationCurve : public CompressedAnimationCurve
{
public:
    void Compress(const QuaternionCurve& curve);
    // Replaces the curve's keys, wrap modes and path and resets its cache. A record whose counts do not fit
    // (values or slopes not matching the key count, bits beyond their bytes) leaves the curve as it was and
    // answers false.
    bool Decompress(QuaternionCurve& curve) const;
};
