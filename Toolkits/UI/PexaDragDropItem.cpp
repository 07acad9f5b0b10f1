#include "Toolkits/UI/PexaDragDropItem.h"

#include "ScriptAPI/Screen.h"
#include "Toolkits/UI/PexaButtonTint.h"
#include "Toolkits/UI/PexaClock.h"
#include "Toolkits/UI/PexaDragDropContainer.h"
#include "Toolkits/UI/PexaDragDropRoot.h"
#include "Toolkits/UI/PexaDragScrollView.h"
#include "Toolkits/UI/PexaGrid.h"
#include "Toolkits/UI/PexaRoot.h"
#include "Toolkits/UI/PexaTable.h"
#include "Toolkits/UI/PexaTools.h"
#include "Toolkits/UI/UICamera.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(PexaDragDropItem, MonoBehaviour, "Assembly-CSharp.dll", "", "PexaDragDropItem") {}
ORVEL_DEFINE_ENUM(PexaDragDropItem::Restriction, "Assembly-CSharp.dll", "", "PexaDragDropItem/Restriction");

namespace
{
bool DragDropLive(Object* object)
{
    return Object::op_Implicit(object);
}

// Local z to 0, x and y kept: the item lies in its new parent's plane.
void FlattenDepth(Transform* t)
{
    Vector3 p = t->get_localPosition();
    p.z = 0.0f;
    t->set_localPosition(p);
}
} // namespace

void PexaDragDropItem::Start_Impl()
{
    itemTransform = get_transform();
    itemCollider = GetComponent<Collider>();
    ownScrollRelay = GetComponent<PexaDragScrollView>();
}

void PexaDragDropItem::OnPress(bool isDown)
{
    if (isDown)
        pressTime = PexaClock::get_time();
}

bool PexaDragDropItem::RestrictionAllows()
{
    Ref<UICamera::PointerState> pointer = UICamera::pointer;
    const Vector2 total = pointer != nullptr ? pointer->totalDelta : Vector2(0.0f, 0.0f);
    const float ax = total.x < 0.0f ? -total.x : total.x;
    const float ay = total.y < 0.0f ? -total.y : total.y;
    switch (dragRestriction)
    {
    case Restriction::HorizontalOnly:
        return ax >= ay;
    case Restriction::VerticalOnly:
        return ax <= ay;
    case Restriction::HoldFirst:
        return PexaClock::get_time() >= pressTime + kHoldSeconds;
    case Restriction::AnyDirection:
    default:
        return true;
    }
}

void PexaDragDropItem::OnDragStart()
{
    Ref<PexaDragDropItem> keep(this);
    if (!get_enabled() || carryPointerId != kNoCarry)
        return;  // an item already carried ignores a second drag
    if (!RestrictionAllows())
        return;  // the drag goes to whatever else receives it
    if (dragCopy)
        StartCopyCarry();
    else
        BeginCarry();
}

void PexaDragDropItem::StartCopyCarry()
{
    Ref<Transform> own = get_transform();
    Ref<Transform> parent = own->get_parent();
    Ref<GameObject> self = get_gameObject();
    Ref<GameObject> copyObject =
        PexaTools::AddChild(DragDropLive(parent.Get()) ? parent->get_gameObject().Get() : nullptr, self.Get());
    if (!DragDropLive(copyObject.Get()))
        return;
    Ref<Transform> copyTransform = copyObject->get_transform();
    copyTransform->set_localPosition(own->get_localPosition());
    copyTransform->set_localRotation(own->get_localRotation());
    copyTransform->set_localScale(own->get_localScale());
    Ref<PexaButtonTint> sourceTint = GetComponent<PexaButtonTint>();
    Ref<PexaButtonTint> copyTint = copyObject->GetComponent<PexaButtonTint>();
    if (DragDropLive(copyTint.Get()) && DragDropLive(sourceTint.Get()))
        copyTint->set_NormalTint(sourceTint->get_NormalTint());

    // The pressed object hears its release; from now on the pointer presses and drags the copy.
    Ref<UICamera::PointerState> pointer = UICamera::pointer;
    if (pointer != nullptr)
    {
        Ref<GameObject> pressed = pointer->pressTarget;
        Ref<System::Object> released = managed::Box(false);
        UICamera::Send(pressed.Get(), System::String::New("OnPress").Get(), released.Get());
        pointer->pressTarget = copyObject;
        pointer->dragTarget = copyObject;
    }
    Ref<PexaDragDropItem> copy = copyObject->GetComponent<PexaDragDropItem>();
    if (!DragDropLive(copy.Get()))
        return;
    copy->Start();
    copy->BeginCarry();
}

void PexaDragDropItem::FindLayouts()
{
    Ref<Transform> home = homeParent;
    homeGrid = PexaTools::FindInAncestors<PexaGrid>(home.Get());
    homeTable = PexaTools::FindInAncestors<PexaTable>(home.Get());
}

void PexaDragDropItem::ArrangeLayouts()
{
    if (Ref<PexaTable> table = homeTable; DragDropLive(table.Get()))
        table->set_arrangeNow(true);
    if (Ref<PexaGrid> grid = homeGrid; DragDropLive(grid.Get()))
        grid->set_arrangeNow(true);
}

void PexaDragDropItem::BeginCarry_Impl()
{
    Ref<PexaDragDropItem> keep(this);
    if (Ref<PexaDragScrollView> relay = ownScrollRelay; DragDropLive(relay.Get()))
        relay->set_enabled(false);
    if (Ref<Collider> collider = itemCollider; DragDropLive(collider.Get()))
        collider->set_enabled(false);
    carryPointerId = UICamera::pointerId;
    Ref<Transform> own = get_transform();
    homeParent = own->get_parent();
    Ref<Transform> home = homeParent;
    itemRoot = PexaTools::FindInAncestors<PexaRoot>(home.Get());
    FindLayouts();
    if (Ref<Transform> layer = PexaDragDropRoot::dragLayer; DragDropLive(layer.Get()))
        own->SetParent(layer.Get(), true);
    FlattenDepth(own.Get());
    Ref<GameObject> self = get_gameObject();
    PexaTools::RefreshParents(self.Get());
    ArrangeLayouts();
}

void PexaDragDropItem::OnDrag(Vector2 delta)
{
    Ref<PexaDragDropItem> keep(this);
    if (!get_enabled() || UICamera::pointerId != carryPointerId)
        return;
    // Without a root above the home there is no pixel scaling to undo: screen pixels are local units.
    Ref<PexaRoot> root = itemRoot;
    const float adjustment = DragDropLive(root.Get()) ? root->GetPixelSizeAdjustment(Screen::get_height()) : 1.0f;
    MoveCarry(Vector3(delta.x * adjustment, delta.y * adjustment, 0.0f));
}

void PexaDragDropItem::MoveCarry_Impl(Vector3 delta)
{
    Ref<Transform> own = get_transform();
    const Vector3 p = own->get_localPosition();
    own->set_localPosition(Vector3(p.x + delta.x, p.y + delta.y, p.z + delta.z));
}

void PexaDragDropItem::OnDragEnd()
{
    Ref<PexaDragDropItem> keep(this);
    if (!get_enabled() || UICamera::pointerId != carryPointerId)
        return;
    // The object under the pointer at release: the pointer's own target, since a touch's hover target is
    // only brought up to date after the drag end is sent.
    Ref<UICamera::PointerState> pointer = UICamera::pointer;
    Ref<GameObject> surface = pointer != nullptr ? pointer->target : UICamera::hoverTarget;
    EndCarry(surface.Get());
}

void PexaDragDropItem::EndCarry_Impl(GameObject* surface)
{
    Ref<PexaDragDropItem> keep(this);
    if (dragCopy)
    {
        Ref<GameObject> self = get_gameObject();
        PexaTools::Destroy(self.Get());
        return;
    }
    carryPointerId = kNoCarry;
    if (Ref<Collider> collider = itemCollider; DragDropLive(collider.Get()))
        collider->set_enabled(true);
    Ref<PexaDragDropContainer> container =
        DragDropLive(surface) ? PexaTools::FindInAncestors<PexaDragDropContainer>(surface) : nullptr;
    Ref<Transform> own = get_transform();
    if (DragDropLive(container.Get()))
    {
        Ref<Transform> target = container->dropParent;
        if (!DragDropLive(target.Get()))
            target = container->get_transform();
        own->SetParent(target.Get(), true);
        FlattenDepth(own.Get());
    }
    else
    {
        Ref<Transform> home = homeParent;
        own->SetParent(home.Get(), true);
    }
    homeParent = own->get_parent();
    FindLayouts();
    if (Ref<PexaDragScrollView> relay = ownScrollRelay; DragDropLive(relay.Get()))
        relay->set_enabled(true);
    Ref<GameObject> self = get_gameObject();
    PexaTools::RefreshParents(self.Get());
    ArrangeLayouts();
}
