#include "Toolkits/Skrimkit/UI/skrimUILayout.h"

#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Bounds.h"
#include "ScriptAPI/Math/Matrix4x4.h"
#include "ScriptAPI/Physics/Collider.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/Skrimkit/Sprites/skrimBaseSprite.h"
#include "Toolkits/Skrimkit/UI/skrimUIMask.h"

namespace Skrimkit
{
using managed::Ref;
using namespace managed::literals;
using OrvelEngine::Matrix4x4;
using OrvelEngine::Object;
using OrvelEngine::Vector3;
using System::Collections::Generic::List;

ORVEL_DEFINE_CLASS(skrimUILayout, OrvelEngine::MonoBehaviour, "Assembly-CSharp-firstpass.dll", "", "skrimUILayout")
{
    c.Attribute<OrvelEngine::ComponentMenuAttribute>([](System::Object* attribute) {
        static_cast<OrvelEngine::ComponentMenuAttribute*>(attribute)->Ctor("Skrimkit/UI/Core/skrimUILayout"_s);
    });
}

void skrimUILayout::Ctor()
{
    bMin = Vector3(0, -1, 0);
    bMax = Vector3(1, 0, 0);
    layoutItems = managed::New<List<skrimUILayoutEntry>>(4);
}

int32_t skrimUILayout::get_ItemCount()
{
    return layoutItems != nullptr ? layoutItems->get_Count() : 0;
}

Vector3 skrimUILayout::MoveCornersToOrigin(Vector3 dMin, Vector3 dMax, bool throughMatrix)
{
    bMin = bMin + dMin;
    bMax = bMax + dMax;
    const Vector3 v(bMin.x, bMax.y, 0);
    Ref<OrvelEngine::Transform> node = get_transform();
    const Vector3 move = throughMatrix ? node->get_localToWorldMatrix().MultiplyVector(v) : v;
    node->set_position(node->get_position() + move);
    bMin = bMin - v;
    bMax = bMax - v;
    return v;
}

void skrimUILayout::Reshape_Impl(Vector3 dMin, Vector3 dMax, bool updateChildren)
{
    Ref<skrimUILayout> keep(this);
    Ref<List<skrimUILayoutEntry>> entries = layoutItems;
    for (Ref<skrimUILayoutEntry> entry : *entries)
    {
        if (entry != nullptr && Object::op_Implicit(entry->gameObj.Get()))
            entry->cachedPosition = entry->gameObj->get_transform()->get_position();
    }
    const Vector3 v = MoveCornersToOrigin(dMin, dMax, true);
    if (autoResizeCollider)
    {
        Ref<OrvelEngine::BoxCollider> box = GetComponent<OrvelEngine::BoxCollider>();
        if (Object::op_Implicit(box.Get()))
        {
            box->set_center(box->get_center() + (dMin + dMax) * 0.5f - v);
            box->set_size(box->get_size() + dMax - dMin);
        }
    }
    const Matrix4x4 worldToLocal = get_transform()->get_worldToLocalMatrix();
    for (Ref<skrimUILayoutEntry> entry : *entries)
    {
        if (entry == nullptr || !Object::op_Implicit(entry->gameObj.Get()))
            continue;
        Ref<OrvelEngine::Transform> node = entry->gameObj->get_transform();
        const Vector3 m = worldToLocal.MultiplyVector(node->get_position() - entry->cachedPosition);
        Vector3 childMin = m * -1.0f, childMax = m * -1.0f;
        if (updateChildren)
        {
            childMin.x += entry->snapLeft ? dMin.x : entry->snapRight ? dMax.x : 0.0f;
            childMin.y += entry->snapBottom ? dMin.y : entry->snapTop ? dMax.y : 0.0f;
            childMax.x += entry->snapRight ? dMax.x : entry->snapLeft ? dMin.x : 0.0f;
            childMax.y += entry->snapTop ? dMax.y : entry->snapBottom ? dMin.y : 0.0f;
        }
        const bool hasSprite = Object::op_Implicit(entry->sprite.Get());
        const bool hasMask = Object::op_Implicit(entry->mask.Get());
        const bool hasLayout = Object::op_Implicit(entry->layout.Get());
        if (hasSprite || hasMask || hasLayout)
        {
            // From this box's space into the object's own.
            const Matrix4x4 toObject = node->get_worldToLocalMatrix() * get_transform()->get_localToWorldMatrix();
            childMin = toObject.MultiplyVector(childMin);
            childMax = toObject.MultiplyVector(childMax);
            if (hasSprite)
                entry->sprite->ReshapeBounds(childMin, childMax);
            else if (hasMask)
                entry->mask->ReshapeBounds(childMin, childMax);
            else
                entry->layout->Reshape(childMin, childMax, true);
            continue;
        }
        const float x = entry->snapLeft && entry->snapRight ? (childMin.x + childMax.x) * 0.5f : childMin.x;
        const float y = entry->snapTop && entry->snapBottom ? (childMin.y + childMax.y) * 0.5f : childMin.y;
        node->set_position(node->get_position() + Vector3(x, y, childMin.z));
    }
    OnReshape.Raise(dMin, dMax);
}

void skrimUILayout::SetBounds(Vector3 worldMin, Vector3 worldMax)
{
    const Matrix4x4 worldToLocal = get_transform()->get_worldToLocalMatrix();
    const Vector3 localMin = worldToLocal.MultiplyPoint(worldMin);
    const Vector3 localMax = worldToLocal.MultiplyPoint(worldMax);
    Reshape(localMin - bMin, localMax - bMax, true);
}

Vector3 skrimUILayout::GetMinBounds()
{
    return get_transform()->get_localToWorldMatrix().MultiplyPoint(bMin);
}

Vector3 skrimUILayout::GetMaxBounds()
{
    return get_transform()->get_localToWorldMatrix().MultiplyPoint(bMax);
}

void skrimUILayout::Refresh()
{
    Reshape(Vector3(0, 0, 0), Vector3(0, 0, 0), true);
}

void skrimUILayout::FitToBoxCollider()
{
    Ref<OrvelEngine::BoxCollider> box = GetComponent<OrvelEngine::BoxCollider>();
    if (!Object::op_Implicit(box.Get()))
        return;
    Ref<OrvelEngine::Transform> node = get_transform();
    const OrvelEngine::Bounds bounds = box->get_bounds();
    const Matrix4x4 worldToLocal = node->get_worldToLocalMatrix();
    const Vector3 before = node->get_position();
    Reshape(worldToLocal.MultiplyPoint(bounds.get_min()) - bMin, worldToLocal.MultiplyPoint(bounds.get_max()) - bMax, true);
    const Vector3 moved = worldToLocal.MultiplyVector(node->get_position() - before);
    const int32_t children = node->get_childCount();
    for (int32_t i = 0; i < children; ++i)
    {
        Ref<OrvelEngine::Transform> child = node->GetChild(i);
        child->set_localPosition(child->get_localPosition() - moved);
    }
    box->set_center(box->get_center() - moved);
    autoResizeCollider = true;
}
} // namespace Skrimkit
