#include "ScriptAPI/UI/UiCanvasUpdateRegistry.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Managed/Exception.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/Canvas.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Object.h"
#include "ScriptAPI/UI/UiLayoutComponents.h"

namespace OrvelEngine::UI
{
ORVEL_DEFINE_CLASS(UiCanvasUpdateRegistry, System::Object, "OrvelEngine.UI.dll", "OrvelEngine.UI",
                   "UiCanvasUpdateRegistry")
{
    c.Sealed();
}

namespace
{
// The element as the registry's errors name it.
std::string ElementText(IUiCanvasElement* element)
{
    if (element == nullptr)
        return "null";
    managed::Ref<System::String> text = reinterpret_cast<System::Object*>(element)->ToString();
    return text != nullptr ? text->ToUtf8() : "";
}

void LogRegistryError(const std::string& text)
{
    managed::Ref<System::String> message = System::String::New(text.c_str());
    Debug::LogError(message.Get());
}

// Each queued element's ancestor count, taken once before the layout sort (the comparison would otherwise walk
// both parent chains at every step), in an open-addressed table keyed by the element's address. Raw pointers: the
// queue holds the elements while the sort runs. The storage is kept from frame to frame.
struct AncestorCountTable
{
    std::vector<std::pair<const void*, int32_t>> slots;
    size_t mask = 0;

    static size_t Hash(const void* key) { return (reinterpret_cast<uintptr_t>(key) >> 4) * 0x9E3779B97F4A7C15ull >> 7; }
    void Reset(size_t count)
    {
        size_t size = 16;
        while (size < count * 2)
            size *= 2;
        slots.assign(size, {nullptr, 0});
        mask = size - 1;
    }
    void Clear()
    {
        slots.clear();
        mask = 0;
    }
    void Put(const void* key, int32_t value)
    {
        for (size_t i = Hash(key) & mask;; i = (i + 1) & mask)
            if (slots[i].first == nullptr || slots[i].first == key)
            {
                slots[i] = {key, value};
                return;
            }
    }
    const int32_t* Find(const void* key) const
    {
        if (slots.empty())
            return nullptr;
        for (size_t i = Hash(key) & mask;; i = (i + 1) & mask)
        {
            if (slots[i].first == key)
                return &slots[i].second;
            if (slots[i].first == nullptr)
                return nullptr;
        }
    }
};
AncestorCountTable s_AncestorCounts;
} // namespace

void UiCanvasUpdateRegistry::Ctor()
{
    layoutQueue = managed::New<Queue>();
    graphicQueue = managed::New<Queue>();
    managed::Ref<Canvas::WillRenderCanvases> handler =
        Canvas::WillRenderCanvases::Create<&UiCanvasUpdateRegistry::RunCanvasUpdate>(this);
    Canvas::add_willRenderCanvases(handler.Get());
}

managed::Ref<UiCanvasUpdateRegistry> UiCanvasUpdateRegistry::Instance()
{
    if (s_Instance == nullptr)
        s_Instance = managed::New<UiCanvasUpdateRegistry>();
    return s_Instance;
}

void UiCanvasUpdateRegistry::QueueLayoutRebuild(IUiCanvasElement* element)
{
    managed::Ref<UiCanvasUpdateRegistry> registry = Instance();
    registry->layoutQueue->Add(element);
}

void UiCanvasUpdateRegistry::QueueGraphicRebuild(IUiCanvasElement* element)
{
    managed::Ref<UiCanvasUpdateRegistry> registry = Instance();
    if (registry->inGraphicPass)
    {
        LogRegistryError("Cannot queue " + ElementText(element) +
                         " for graphic rebuild while the graphic rebuild passes run: it is not supported.");
        return;
    }
    registry->graphicQueue->Add(element);
}

void UiCanvasUpdateRegistry::UnqueueElement(IUiCanvasElement* element)
{
    managed::Ref<UiCanvasUpdateRegistry> registry = Instance();
    const std::string refused = "Cannot take " + ElementText(element) +
                                " off a rebuild queue while the passes over it run: it is not supported.";
    if (registry->inLayoutPass)
        LogRegistryError(refused);
    else
        registry->layoutQueue->Remove(element);
    if (registry->inGraphicPass)
        LogRegistryError(refused);
    else
        registry->graphicQueue->Remove(element);
}

bool UiCanvasUpdateRegistry::IsRunningLayoutPass()
{
    managed::Ref<UiCanvasUpdateRegistry> registry = Instance();
    return registry->inLayoutPass;
}

bool UiCanvasUpdateRegistry::IsRunningGraphicPass()
{
    managed::Ref<UiCanvasUpdateRegistry> registry = Instance();
    return registry->inGraphicPass;
}

bool UiCanvasUpdateRegistry::IsUsable(IUiCanvasElement* element)
{
    if (element == nullptr)
        return false;
    if (OrvelEngine::Object* engineObject = managed::As<OrvelEngine::Object>(reinterpret_cast<System::Object*>(element)))
        return OrvelEngine::Object::op_Implicit(engineObject);
    return true;
}

int32_t UiCanvasUpdateRegistry::CountAncestors(Transform* transform)
{
    if (!OrvelEngine::Object::op_Implicit(transform))
        return 0;
    int32_t count = 0;
    managed::Ref<Transform> parent = transform->get_parent();
    while (parent != nullptr)
    {
        ++count;
        parent = parent->get_parent();
    }
    return count;
}

int32_t UiCanvasUpdateRegistry::ElementAncestors(IUiCanvasElement* element)
{
    if (const int32_t* counted = s_AncestorCounts.Find(element))
        return *counted;
    managed::Ref<Transform> transform = element->get_transform();
    return CountAncestors(transform.Get());
}

int32_t UiCanvasUpdateRegistry::CompareByAncestorCount(IUiCanvasElement* a, IUiCanvasElement* b)
{
    return ElementAncestors(a) - ElementAncestors(b);
}

void UiCanvasUpdateRegistry::CountQueuedAncestors()
{
    s_AncestorCounts.Reset(static_cast<size_t>(layoutQueue->get_Count()));
    for (int32_t i = 0; i < layoutQueue->get_Count(); ++i)
    {
        managed::Ref<IUiCanvasElement> element = layoutQueue->get_Item(i);
        managed::Ref<Transform> transform = element->get_transform();
        s_AncestorCounts.Put(element.Get(), CountAncestors(transform.Get()));
    }
}

bool UiCanvasUpdateRegistry::IsGoneOrDestroyed(IUiCanvasElement* element)
{
    return element == nullptr || element->IsDestroyed();
}

// Walks the queue by index, reading its count at every step: an element queued during the pass is reached in
// the same pass.
void UiCanvasUpdateRegistry::RunPass(Queue* queue, UiCanvasUpdatePhase phase)
{
    for (int32_t i = 0; i < queue->get_Count(); ++i)
    {
        managed::Ref<IUiCanvasElement> element = queue->get_Item(i);
        if (!IsUsable(element.Get()))
            continue;
        try
        {
            element->Rebuild(phase);
        }
        catch (const managed::ManagedException& failure)
        {
            managed::Ref<System::Exception> exception(failure.Object());
            managed::Ref<Transform> context;
            try
            {
                context = element->get_transform();
            }
            catch (const managed::ManagedException&)
            {
                context = nullptr;  // logged without a context object
            }
            Debug::LogException(exception.Get(), context.Get());
        }
    }
}

void UiCanvasUpdateRegistry::RunCanvasUpdate()
{
    managed::Ref<UiCanvasUpdateRegistry> keep(this);
    if (s_LayoutPurge == nullptr)
        s_LayoutPurge = Queue::Predicate::Create<&UiCanvasUpdateRegistry::IsGoneOrDestroyed>();
    if (s_GraphicPurge == nullptr)
        s_GraphicPurge = Queue::Predicate::Create<&UiCanvasUpdateRegistry::IsGoneOrDestroyed>();
    if (s_CompareByAncestorCount == nullptr)
        s_CompareByAncestorCount = Queue::Comparison::Create<&UiCanvasUpdateRegistry::CompareByAncestorCount>();
    layoutQueue->RemoveAll(s_LayoutPurge.Get());
    graphicQueue->RemoveAll(s_GraphicPurge.Get());

    // Should anything beyond a rebuild throw (the sort's comparison), the running pass's queue is cleared and no
    // flag stays set.
    struct PassScope
    {
        UiCanvasUpdateRegistry* registry;
        ~PassScope()
        {
            if (registry->inLayoutPass)
                registry->layoutQueue->Clear();
            s_AncestorCounts.Clear();
            if (registry->inGraphicPass)
                registry->graphicQueue->Clear();
            registry->inLayoutPass = false;
            registry->inGraphicPass = false;
        }
    } scope{this};

    inLayoutPass = true;
    CountQueuedAncestors();
    layoutQueue->Sort(s_CompareByAncestorCount.Get());
    s_AncestorCounts.Clear();
    for (UiCanvasUpdatePhase phase : {UiCanvasUpdatePhase::PreLayout, UiCanvasUpdatePhase::Layout,
                                      UiCanvasUpdatePhase::PostLayout})
        RunPass(layoutQueue.Get(), phase);
    layoutQueue->Clear();
    inLayoutPass = false;
    inGraphicPass = true;
    for (UiCanvasUpdatePhase phase : {UiCanvasUpdatePhase::PreRender, UiCanvasUpdatePhase::LatePreRender})
        RunPass(graphicQueue.Get(), phase);
    graphicQueue->Clear();
    inGraphicPass = false;
    uilayout::ForgetStaleSearches();
}
} // namespace OrvelEngine::UI
