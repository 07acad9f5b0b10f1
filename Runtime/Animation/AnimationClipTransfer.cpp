// The stored layout of animation clips: curves (rotation curves compressed or as keys), settings, bounds,
// the muscle clip read into the clip's blob allocator, its bindings and the events.
#include <algorithm>
#include <new>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Torsade/BlobRootTransfer.h"
#include "Runtime/Animation/Torsade/ClipMuscleConstant.h"
#include "Runtime/Objects/ObjectSerialize.h"

IMPLEMENT_OBJECT_CLASS(Motion)
IMPLEMENT_OBJECT_SERIALIZE(Motion)
IMPLEMENT_OBJECT_CLASS(AnimationClip)
IMPLEMENT_OBJECT_SERIALIZE(AnimationClip)

namespace
{
constexpr UInt32 kClipFlag = 0x10;
constexpr UInt32 kFlowMapping = 0x200000;

struct StoredBounds
{
    Vector3f center;
    Vector3f extent;
    static const char* GetTypeString() { return "AABB"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(center, "m_Center", kFlowMapping);
        transfer.Transfer(extent, "m_Extent", kFlowMapping);
    }
};
} // namespace

template <class TransferFunction>
void AnimationClip::TransferRotationCurves(TransferFunction& transfer)
{
    std::vector<CompressedRotationCurve> compressed;
    if constexpr (TransferFunction::IsWriting())
    {
        if (!m_Compressed)
            transfer.Transfer(m_RotationCurves, "m_RotationCurves", kHideInEditorMask);
        else
        {
            QuaternionCurves none;
            transfer.Transfer(none, "m_RotationCurves", kHideInEditorMask);
            CompressRotationCurves(compressed);
        }
        transfer.Transfer(compressed, "m_CompressedRotationCurves", kHideInEditorMask);
    }
    else if constexpr (TransferFunction::IsReading())
    {
        if (!m_Compressed)
        {
            transfer.Transfer(m_RotationCurves, "m_RotationCurves", kHideInEditorMask);
            transfer.Transfer(compressed, "m_CompressedRotationCurves", kHideInEditorMask);
        }
        else
        {
            QuaternionCurves dropped;
            transfer.Transfer(dropped, "m_RotationCurves", kHideInEditorMask);
            transfer.Transfer(compressed, "m_CompressedRotationCurves", kHideInEditorMask);
            DecompressRotationCurves(compressed);
        }
    }
    else
    {
        transfer.Transfer(m_RotationCurves, "m_RotationCurves", kHideInEditorMask);
        transfer.Transfer(compressed, "m_CompressedRotationCurves", kHideInEditorMask);
    }
}

template <class TransferFunction>
void AnimationClip::TransferMuscleClip(TransferFunction& transfer)
{
    Torsade::TransferBlobRoot(transfer, m_ClipAllocator, m_MuscleClip, m_MuscleClipSize, "m_MuscleClip",
                              [](Torsade::memory::Allocator& allocator) -> Torsade::ClipMuscleConstant* {
                                  void* storage = allocator.Allocate(sizeof(Torsade::ClipMuscleConstant), 16);
                                  return storage != nullptr ? new (storage) Torsade::ClipMuscleConstant() : nullptr;
                              });
}

template <class TransferFunction>
void AnimationClip::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(4);
    transfer.Transfer(m_AnimationType, "m_AnimationType");
    transfer.Transfer(m_Compressed, "m_Compressed", kClipFlag);
    transfer.Transfer(m_UseHighQualityCurve, "m_UseHighQualityCurve", kClipFlag);
    transfer.Align();
    TransferRotationCurves(transfer);
    transfer.Transfer(m_PositionCurves, "m_PositionCurves", kHideInEditorMask);
    transfer.Transfer(m_ScaleCurves, "m_ScaleCurves", kHideInEditorMask);
    transfer.Transfer(m_FloatCurves, "m_FloatCurves", kHideInEditorMask);
    transfer.Transfer(m_PPtrCurves, "m_PPtrCurves", kHideInEditorMask);
    transfer.Transfer(m_SampleRate, "m_SampleRate");
    transfer.Transfer(m_WrapMode, "m_WrapMode");
    StoredBounds bounds{m_Bounds.m_Center, m_Bounds.m_Extent};
    transfer.Transfer(bounds, "m_Bounds");
    if constexpr (TransferFunction::IsReading())
        m_Bounds = AABB(bounds.center, bounds.extent);
    transfer.Transfer(m_MuscleClipSize, "m_MuscleClipSize");
    TransferMuscleClip(transfer);
    transfer.Transfer(m_ClipBindingConstant, "m_ClipBindingConstant");
    transfer.Transfer(m_Events, "m_Events", kHideInEditorMask);
    if constexpr (TransferFunction::IsReading())
        CheckReadMuscleClip();
}
