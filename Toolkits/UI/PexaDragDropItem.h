#pragma once
// An item the user picks up, carries across the screen and drops into another container. While carried it
// sits under the carry layer with its collider off, so the hit test at release finds what lies beneath it;
// dropped on no container it goes back home. Grids and tables around the old and new homes re-arrange.
// Subclasses override the carry steps.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/Physics/Collider.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Transform.h"

class PexaRoot;
class PexaGrid;
class PexaTable;
class PexaDragScrollView;

class PexaDragDropItem : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaDragDropItem)
public:
    enum class Restriction : int32_t
    {
        AnyDirection = 0,
        HorizontalOnly = 1,
        VerticalOnly = 2,
        HoldFirst = 3,  // the press must have lasted a second
    };
    static constexpr int32_t kNoCarry = INT32_MIN;
    static constexpr float kHoldSeconds = 1.0f;

    ORVEL_DECLARE_FIELD(dragRestriction, Restriction);
    ORVEL_DECLARE_FIELD(dragCopy, bool);
    ORVEL_DECLARE_FIELD_WITH(itemTransform, (.NotSerialized()), managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD_WITH(homeParent, (.NotSerialized()), managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD_WITH(itemCollider, (.NotSerialized()), managed::Ref<OrvelEngine::Collider>);
    ORVEL_DECLARE_FIELD_WITH(itemRoot, (.NotSerialized()), managed::Ref<PexaRoot>);
    ORVEL_DECLARE_FIELD_WITH(homeGrid, (.NotSerialized()), managed::Ref<PexaGrid>);
    ORVEL_DECLARE_FIELD_WITH(homeTable, (.NotSerialized()), managed::Ref<PexaTable>);
    ORVEL_DECLARE_FIELD_WITH(carryPointerId, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(pressTime, (.NotSerialized()), float);
    ORVEL_DECLARE_FIELD_WITH(ownScrollRelay, (.NotSerialized()), managed::Ref<PexaDragScrollView>);

    void Ctor() { carryPointerId = kNoCarry; }
    ORVEL_DECLARE_VIRTUAL(Start, void());
    ORVEL_DECLARE_VIRTUAL(BeginCarry, void());
    ORVEL_DECLARE_VIRTUAL(MoveCarry, void(OrvelEngine::Vector3 delta));
    ORVEL_DECLARE_VIRTUAL(EndCarry, void(OrvelEngine::GameObject* surface));
    ORVEL_DECLARE_METHOD(OnPress, void(bool isDown));
    ORVEL_DECLARE_METHOD(OnDragStart, void());
    ORVEL_DECLARE_METHOD(OnDrag, void(OrvelEngine::Vector2 delta));
    ORVEL_DECLARE_METHOD(OnDragEnd, void());

private:
    bool RestrictionAllows();
    void StartCopyCarry();
    void FindLayouts();
    void ArrangeLayouts();
};
ORVEL_DECLARE_ENUM(PexaDragDropItem::Restriction);
