#include "ScriptAPI/UI/UiLayoutRebuilder.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Managed/Boxing.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/UI/UiCanvasUpdateRegistry.h"
#include "ScriptAPI/UI/UiLayoutComponents.h"

namespace OrvelEngine::UI
{
namespace
{
const UiLayoutRebuilder* Payload(System::Object* box)
{
    return reinterpret_cast<const UiLayoutRebuilder*>(reinterpret_cast<const char*>(box) + managed::kObjectHeaderSize);
}

bool BoxedRebuildersEqual(System::Object* self, System::Object* other)
{
    if (other == nullptr || other->GetClass() != UiLayoutRebuilder::Class())
        return false;
    return Payload(self)->SameRoot(*Payload(other));
}

int32_t BoxedRebuilderHash(System::Object* self)
{
    return Payload(self)->m_CachedHash;
}

managed::Ref<System::Object> BoxedRebuilderText(System::Object* self)
{
    managed::Ref<System::String> text = Payload(self)->Describe();
    return managed::Ref<System::Object>(reinterpret_cast<System::Object*>(text.Get()));
}

// The four passes, each one interface member.
void ComputeHorizontal(System::Object* component)
{
    reinterpret_cast<IUiLayoutElement*>(component)->ComputeHorizontalInput();
}
void ComputeVertical(System::Object* component)
{
    reinterpret_cast<IUiLayoutElement*>(component)->ComputeVerticalInput();
}
void ApplyHorizontal(System::Object* component)
{
    reinterpret_cast<IUiLayoutController*>(component)->ApplyHorizontalLayout();
}
void ApplyVertical(System::Object* component)
{
    reinterpret_cast<IUiLayoutController*>(component)->ApplyVerticalLayout();
}

// Which of an object's layout components were active when its pass began, by their place in its answer.
class ActiveComponents
{
public:
    // False when none is.
    bool Take(const uilayout::ImplementingComponents& components)
    {
        bool any = false;
        for (int32_t i = 0; i < components.Count(); ++i)
            if (uilayout::IsActiveLayoutComponent(components[i]))
            {
                Set(i);
                any = true;
            }
        return any;
    }
    bool Has(int32_t i) const
    {
        if (i < 64)
            return (m_First >> i & 1u) != 0;
        return size_t(i - 64) < m_More.size() && m_More[size_t(i - 64)];
    }

private:
    void Set(int32_t i)
    {
        if (i < 64)
            m_First |= uint64_t(1) << i;
        else
        {
            if (m_More.size() < size_t(i - 63))
                m_More.resize(size_t(i - 63));
            m_More[size_t(i - 64)] = true;
        }
    }
    uint64_t m_First = 0;
    std::vector<bool> m_More; // an object with more than 64 of them
};

std::atomic<bool> s_Subscribed{false};
} // namespace

ORVEL_DEFINE_STRUCT(UiLayoutRebuilder, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiLayoutRebuilder")
{
    c.Implements(IUiCanvasElement::Class());
    c.Record()->ops.equals = &BoxedRebuildersEqual;
    c.Record()->ops.getHashCode = &BoxedRebuilderHash;
    c.Record()->ops.toString = &BoxedRebuilderText;
}

UiLayoutRebuilder UiLayoutRebuilder::For(RectTransform* root)
{
    UiLayoutRebuilder rebuilder{};
    rebuilder.m_LayoutRoot = root;
    rebuilder.m_CachedHash = root != nullptr ? reinterpret_cast<System::Object*>(root)->GetHashCode() : 0;
    return rebuilder;
}

managed::Ref<System::String> UiLayoutRebuilder::Describe() const
{
    std::string text = "(Layout Rebuilder for) ";
    if (OrvelEngine::Object::op_Implicit(m_LayoutRoot.Get()))
    {
        managed::Ref<System::String> name = m_LayoutRoot->get_name();
        text += name != nullptr ? name->ToUtf8() : std::string();
    }
    else
        text += "null";
    return System::String::New(text.c_str());
}

managed::Ref<Transform> UiLayoutRebuilder::get_transform()
{
    return managed::Ref<Transform>(m_LayoutRoot.Get());
}

bool UiLayoutRebuilder::IsDestroyed()
{
    return !OrvelEngine::Object::op_Implicit(m_LayoutRoot.Get());
}

bool UiLayoutRebuilder::IsValidLayoutGroup(RectTransform* rect)
{
    return uilayout::HasActiveComponent(rect, IUiLayoutGroup::Class());
}

bool UiLayoutRebuilder::IsValidLayoutController(RectTransform* rect)
{
    return uilayout::HasActiveComponent(rect, IUiLayoutController::Class());
}

void UiLayoutRebuilder::SubscribeOnce()
{
    if (s_Subscribed.load(std::memory_order_acquire))
        return;
    bool expected = false;
    if (!s_Subscribed.compare_exchange_strong(expected, true, std::memory_order_acq_rel))
        return;
    managed::Ref<RectTransform::ReapplyDrivenProperties> handler =
        RectTransform::ReapplyDrivenProperties::Create<&UiLayoutRebuilder::OnReapplyDrivenProperties>();
    RectTransform::add_reapplyDrivenProperties(handler.Get());
}

void UiLayoutRebuilder::OnReapplyDrivenProperties(RectTransform* driven)
{
    MarkForRebuild(driven);
}

void UiLayoutRebuilder::MarkForRebuild(RectTransform* rect)
{
    SubscribeOnce();
    if (!OrvelEngine::Object::op_Implicit(rect))
        return;
    managed::Ref<RectTransform> root(rect);
    for (;;)
    {
        managed::Ref<RectTransform> parent = uilayout::ParentRect(root.Get());
        if (parent == nullptr || !IsValidLayoutGroup(parent.Get()))
            break;
        root = parent;
    }
    if (root.Get() == rect && !IsValidLayoutController(rect))
        return;
    managed::Ref<System::Object> boxed = managed::Box(For(root.Get()));
    UiCanvasUpdateRegistry::QueueLayoutRebuild(reinterpret_cast<IUiCanvasElement*>(boxed.Get()));
}

void UiLayoutRebuilder::Rebuild(UiCanvasUpdatePhase executing)
{
    if (executing == UiCanvasUpdatePhase::Layout)
        RebuildNow(m_LayoutRoot.Get());
}

void UiLayoutRebuilder::RebuildNow(RectTransform* root)
{
    // Every rect's layout components are asked for in each of the four passes and by its group's sizes.
    uilayout::ComponentSearchScope searches;
    CollectInputs(root, &ComputeHorizontal);
    ApplyControllers(root, &ApplyHorizontal);
    CollectInputs(root, &ComputeVertical);
    ApplyControllers(root, &ApplyVertical);
}

void UiLayoutRebuilder::CollectInputs(RectTransform* rect, Pass pass)
{
    if (!OrvelEngine::Object::op_Implicit(rect))
        return;
    // Read in place: the scope of the rebuild keeps these components alive and readable through the children's
    // passes. Those active now are the ones called, as a list of them taken here would be.
    const uilayout::ImplementingComponents components(rect, IUiLayoutElement::Class());
    ActiveComponents active;
    if (!active.Take(components))
        return;
    const int32_t children = rect->get_childCount();
    for (int32_t i = 0; i < children; ++i)
    {
        managed::Ref<Transform> child = rect->GetChild(i);
        CollectInputs(managed::As<RectTransform>(child.Get()), pass);
    }
    for (int32_t i = 0; i < components.Count(); ++i)
        if (active.Has(i))
            pass(reinterpret_cast<System::Object*>(components[i]));
}

void UiLayoutRebuilder::ApplyControllers(RectTransform* rect, Pass pass)
{
    if (!OrvelEngine::Object::op_Implicit(rect))
        return;
    const uilayout::ImplementingComponents components(rect, IUiLayoutController::Class());
    ActiveComponents active;
    if (!active.Take(components))
        return;
    // Self controllers size the object before its groups place the children.
    for (bool selfControllers : {true, false})
        for (int32_t i = 0; i < components.Count(); ++i)
        {
            if (!active.Has(i))
                continue;
            auto* asObject = reinterpret_cast<System::Object*>(components[i]);
            if (asObject->GetClass()->Implements(IUiLayoutSelfController::Class()) == selfControllers)
                pass(asObject);
        }
    const int32_t children = rect->get_childCount();
    for (int32_t i = 0; i < children; ++i)
    {
        managed::Ref<Transform> child = rect->GetChild(i);
        ApplyControllers(managed::As<RectTransform>(child.Get()), pass);
    }
}
} // namespace OrvelEngine::UI
