#pragma once
// A long list of generated entries shown through a small pool of recycled items, placed from the scroll
// position: the pool holds one item more than fit the visible length and never grows.
#include "Platform/Bcl/Collections/List.h"
#include "ScriptAPI/Math/Color.h"
#include "Toolkits/Skrimkit/Demos/skrimUIDemoBase.h"

namespace Skrimkit
{
class skrimTextMesh;
class skrimUIScrollableArea;

class skrimUIDemoListEntry : public System::Object
{
    ORVEL_CLASS(skrimUIDemoListEntry)
public:
    ORVEL_DECLARE_FIELD(name, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(firstNumber, int32_t);
    ORVEL_DECLARE_FIELD(secondNumber, int32_t);
    ORVEL_DECLARE_FIELD(colour, OrvelEngine::Color);

    void Ctor();
};

class skrimUIDemoVirtualList : public skrimUIDemoBase
{
    ORVEL_CLASS(skrimUIDemoVirtualList)
public:
    // The list never grows past this many entries (each add doubles the next one).
    static constexpr int32_t kMaxEntries = 100000;
    // The pool of item clones never holds more than this many, however narrow the prototype.
    static constexpr int32_t kMaxShownItems = 200;

    ORVEL_DECLARE_FIELD(itemPrototype, managed::Ref<skrimUILayout>);
    ORVEL_DECLARE_FIELD_WITH(itemStride, (.NotSerialized()), float);
    ORVEL_DECLARE_FIELD(scrollArea, managed::Ref<skrimUIScrollableArea>);
    ORVEL_DECLARE_FIELD(countLabel, managed::Ref<skrimTextMesh>);
    ORVEL_DECLARE_FIELD_WITH(entries, (.NotSerialized()), managed::Ref<System::Collections::Generic::List<skrimUIDemoListEntry>>);
    ORVEL_DECLARE_FIELD_WITH(shownItems, (.NotSerialized()), managed::Ref<System::Collections::Generic::List<OrvelEngine::Transform>>);
    ORVEL_DECLARE_FIELD_WITH(spareItems, (.NotSerialized()), managed::Ref<System::Collections::Generic::List<OrvelEngine::Transform>>);
    ORVEL_DECLARE_FIELD_WITH(firstShown, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(maxShown, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(addAmount, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(capWarned, (.NotSerialized()), bool);

    void Ctor();

    ORVEL_DECLARE_METHOD(OnEnable, void());
    ORVEL_DECLARE_METHOD(OnDisable, void());
    ORVEL_DECLARE_METHOD(OnScrolled, void(skrimUIScrollableArea* area));
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(SetItemCount, void(int32_t count));
    ORVEL_DECLARE_METHOD(ShowEntry, void(OrvelEngine::Transform* item, int32_t entry));
    ORVEL_DECLARE_METHOD(UpdateVisibleItems, void());
    ORVEL_DECLARE_METHOD(AddMoreEntries, void());
    ORVEL_DECLARE_METHOD(ResetEntries, void());

private:
    managed::Ref<skrimUIDemoListEntry> NewEntry(int32_t index);
    managed::Ref<OrvelEngine::Transform> TakeSpare();
    void Retire(OrvelEngine::Transform* item);
};
} // namespace Skrimkit
