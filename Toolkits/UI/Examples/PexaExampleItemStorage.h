#pragma once
// The example inventory's storage: a list of item positions laid out as a grid of storage slots made from a
// template when it starts, with a background scaled to the grid; and the cursor that follows the mouse showing
// the carried item's icon.
#include <cstdint>

#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "Toolkits/UI/Examples/PexaExampleItems.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/PexaWidget.h"

class PexaExampleItemStorage : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaExampleItemStorage)
public:
    using Items = System::Collections::Generic::List<PexaExampleItemInstance>;
    // Stored counts beyond this would make millions of objects: they are clamped, with one error.
    static constexpr int32_t kMaxCount = 1024;

    ORVEL_DECLARE_FIELD(maxItemCount, int32_t);
    ORVEL_DECLARE_FIELD(maxRows, int32_t);
    ORVEL_DECLARE_FIELD(maxColumns, int32_t);
    ORVEL_DECLARE_FIELD(itemTemplate, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(background, managed::Ref<PexaWidget>);
    ORVEL_DECLARE_FIELD(spacing, int32_t);
    ORVEL_DECLARE_FIELD(margin, int32_t);
    ORVEL_DECLARE_FIELD_WITH(itemList, (.Private().NotSerialized()), managed::Ref<Items>);

    void Ctor();
    ORVEL_DECLARE_METHOD(get_items, managed::Ref<Items>());
    ORVEL_DECLARE_METHOD(GetItem, managed::Ref<PexaExampleItemInstance>(int32_t slot));
    ORVEL_DECLARE_METHOD(Replace, managed::Ref<PexaExampleItemInstance>(int32_t slot, PexaExampleItemInstance* item));
    ORVEL_DECLARE_METHOD(Start, void());

private:
    void ClampCounts();
};

class PexaExampleCursor : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaExampleCursor)
public:
    ORVEL_DECLARE_FIELD(uiCamera, managed::Ref<OrvelEngine::Camera>);
    ORVEL_DECLARE_FIELD_WITH(cachedTransform, (.Private().NotSerialized()), managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD_WITH(sprite, (.Private().NotSerialized()), managed::Ref<PexaSprite>);
    ORVEL_DECLARE_FIELD_WITH(initialAtlas, (.Private().NotSerialized()), managed::Ref<PexaAtlas>);
    ORVEL_DECLARE_FIELD_WITH(initialSpriteName, (.Private().NotSerialized()), managed::Ref<System::String>);
    // The cursor alive; a second one that wakes replaces the first.
    ORVEL_DECLARE_STATIC_FIELD(instance, managed::Ref<PexaExampleCursor>);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Awake, void());
    ORVEL_DECLARE_METHOD(OnDestroy, void());
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());
    ORVEL_DECLARE_STATIC_METHOD(Set, void(PexaAtlas* atlas, System::String* spriteName));
    ORVEL_DECLARE_STATIC_METHOD(Clear, void());
};
