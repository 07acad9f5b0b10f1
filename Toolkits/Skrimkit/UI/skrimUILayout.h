#pragma once
// A box in its transform's local space, lower-left bMin to upper-right bMax, whose top-left corner sits at the
// transform's origin after every change. Reshaping it moves the transform to keep that so, optionally resizes the
// object's box collider, carries its entries' objects along by the edges they are snapped to, and announces the
// corner deltas.
#include <cstdint>

#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/Delegate.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "Toolkits/Skrimkit/UI/skrimUILayoutEntry.h"

namespace Skrimkit
{
class skrimUILayout : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(skrimUILayout)
public:
    ORVEL_DECLARE_FIELD(bMin, OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD(bMax, OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD(layoutItems, managed::Ref<System::Collections::Generic::List<skrimUILayoutEntry>>);
    ORVEL_DECLARE_FIELD(autoResizeCollider, bool);
    ORVEL_DECLARE_FIELD(OnReshape, managed::Event<void(OrvelEngine::Vector3, OrvelEngine::Vector3)>);

    void Ctor();

    ORVEL_DECLARE_VIRTUAL(Reshape, void(OrvelEngine::Vector3 dMin, OrvelEngine::Vector3 dMax, bool updateChildren));
    ORVEL_DECLARE_METHOD(get_ItemCount, int32_t());
    ORVEL_DECLARE_METHOD(SetBounds, void(OrvelEngine::Vector3 worldMin, OrvelEngine::Vector3 worldMax));
    ORVEL_DECLARE_METHOD(GetMinBounds, OrvelEngine::Vector3());
    ORVEL_DECLARE_METHOD(GetMaxBounds, OrvelEngine::Vector3());
    ORVEL_DECLARE_METHOD(Refresh, void());
    ORVEL_DECLARE_METHOD(FitToBoxCollider, void());

protected:
    // Adds the corner deltas and moves the transform (by the matrix or directly) so that the top-left is the
    // origin again; gives the shift that was taken out of the corners.
    OrvelEngine::Vector3 MoveCornersToOrigin(OrvelEngine::Vector3 dMin, OrvelEngine::Vector3 dMax, bool throughMatrix);
};
} // namespace Skrimkit
