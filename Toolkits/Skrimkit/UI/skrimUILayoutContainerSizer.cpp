#include "Toolkits/Skrimkit/UI/skrimUILayoutContainerSizer.h"

#include <cmath>
#include <vector>

#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Math/Matrix4x4.h"
#include "ScriptAPI/Transform.h"

namespace Skrimkit
{
using managed::Ref;
using namespace managed::literals;
using OrvelEngine::Matrix4x4;
using OrvelEngine::Object;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;

ORVEL_DEFINE_CLASS(skrimUILayoutContainerSizer, skrimUIBaseLayoutContainer, "Assembly-CSharp-firstpass.dll", "",
                   "skrimUILayoutContainerSizer")
{
    c.Attribute<OrvelEngine::ComponentMenuAttribute>([](System::Object* attribute) {
        static_cast<OrvelEngine::ComponentMenuAttribute*>(attribute)->Ctor("Skrimkit/UI/Core/skrimUILayoutContainerSizer"_s);
    });
}

void skrimUILayoutContainerSizer::Ctor()
{
    skrimUILayout::Ctor();
    expand = true;
}

void skrimUILayoutContainerSizer::DoChildLayout_Impl()
{
    Ref<skrimUILayoutContainerSizer> keep(this);
    const int32_t n = layoutItems->get_Count();
    if (n == 0)
        return;
    float available = horizontal ? bMax.x - bMin.x - 2.0f * margin.x : bMax.y - bMin.y - 2.0f * margin.y;
    available -= float(n - 1) * spacing;
    float remaining = available, share = 1.0f, weightSum = 0.0f;
    std::vector<float> sizes(size_t(n), 0.0f);
    std::vector<bool> filled(size_t(n), false);
    for (int32_t i = 0; i < n; ++i)
    {
        Ref<skrimUILayoutEntry> entry = layoutItems->get_Item(i);
        Ref<skrimUILayout> child = entry->layout;
        if (entry->fixedSize)
        {
            sizes[size_t(i)] = horizontal ? child->bMax.x - child->bMin.x : child->bMax.y - child->bMin.y;
            remaining -= sizes[size_t(i)];
        }
        else if (entry->sizeProportion > 0.0f)
        {
            const float p = share * entry->sizeProportion / 100.0f;
            sizes[size_t(i)] = available * p;
            remaining -= sizes[size_t(i)];
            share -= p;
        }
        else
        {
            filled[size_t(i)] = true;
            weightSum += entry->fillWeight;
        }
    }
    // Weights that sum to nothing (or to no number) would push non-finite sizes into the transforms.
    const bool weightsUsable = weightSum != 0.0f && std::isfinite(weightSum);
    bool warned = false;
    for (int32_t i = 0; i < n; ++i)
    {
        if (!filled[size_t(i)])
            continue;
        if (weightsUsable)
            sizes[size_t(i)] = remaining * layoutItems->get_Item(i)->fillWeight / weightSum;
        else if (!warned)
        {
            warned = true;
            OrvelEngine::Debug::LogWarning(System::String::Concat(
                "skrimUILayoutContainerSizer: the fill weights add up to no usable length, so their children get size 0 in "_s,
                get_name().Get()).Get());
        }
    }
    innerSize = horizontal ? Vector2(2.0f * margin.x + float(n - 1) * spacing, bMax.y - bMin.y)
                           : Vector2(bMax.x - bMin.x, 2.0f * margin.y + float(n - 1) * spacing);
    float offset = 0.0f;
    for (int32_t i = 0; i < n; ++i)
    {
        Ref<skrimUILayoutEntry> entry = layoutItems->get_Item(i);
        Ref<skrimUILayout> child = entry->layout;
        if (!Object::op_Implicit(child.Get()))
            continue;
        const Matrix4x4 toContainer = get_transform()->get_worldToLocalMatrix() * child->get_transform()->get_localToWorldMatrix();
        const float length = sizes[size_t(i)];
        float left, right, bottom, top;
        if (horizontal)
        {
            if (expand)
            {
                bottom = bMin.y + margin.y;
                top = bMax.y - margin.y;
            }
            else
            {
                bottom = toContainer.MultiplyPoint(child->bMin).y;
                top = toContainer.MultiplyPoint(child->bMax).y;
            }
            left = bMin.x + margin.x + offset;
            right = left + length;
        }
        else
        {
            if (expand)
            {
                left = bMin.x + margin.x;
                right = bMax.x - margin.x;
            }
            else
            {
                left = toContainer.MultiplyPoint(child->bMin).x;
                right = toContainer.MultiplyPoint(child->bMax).x;
            }
            top = bMax.y - margin.y - offset;
            bottom = top - length;
        }
        const Matrix4x4 toWorld = get_transform()->get_localToWorldMatrix();
        child->SetBounds(toWorld.MultiplyPoint(Vector3(left, bottom, 0)), toWorld.MultiplyPoint(Vector3(right, top, 0)));
        if (horizontal)
            innerSize.x += length;
        else
            innerSize.y += length;
        offset += spacing + length;
    }
}
} // namespace Skrimkit
