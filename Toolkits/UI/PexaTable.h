#pragma once
// Lays out the children of its object in rows and columns sized by the largest child of each, optionally
// kept inside the enclosing panel. Arranging is deferred: arrangeNow enables the table, its next
// LateUpdate arranges once and disables it again.
#include <cstdint>

#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Delegate.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Transform.h"

class PexaPanel;

enum class PexaTableGrowth : int32_t
{
    Down = 0,
    Up = 1,
};
ORVEL_DECLARE_ENUM(PexaTableGrowth);

class PexaTable : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaTable)
public:
    using ArrangedNotify = managed::Delegate<void()>;
    using Transforms = System::Collections::Generic::List<OrvelEngine::Transform>;

    ORVEL_DECLARE_FIELD(columnCount, int32_t);
    ORVEL_DECLARE_FIELD(growth, PexaTableGrowth);
    ORVEL_DECLARE_FIELD(sortByName, bool);
    ORVEL_DECLARE_FIELD(skipInactive, bool);
    ORVEL_DECLARE_FIELD(keepInsidePanel, bool);
    ORVEL_DECLARE_FIELD(cellMargin, OrvelEngine::Vector2);
    ORVEL_DECLARE_FIELD_WITH(arranged, (.NotSerialized()), managed::Ref<ArrangedNotify>);
    ORVEL_DECLARE_FIELD_WITH(panel, (.NotSerialized()), managed::Ref<PexaPanel>);
    ORVEL_DECLARE_FIELD_WITH(initialized, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(arrangePending, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(arrangedChildren, (.NotSerialized()), managed::Ref<Transforms>);

    void Ctor();

    ORVEL_DECLARE_VIRTUAL(SortChildren, void(Transforms* list));
    ORVEL_DECLARE_VIRTUAL(Arrange, void());
    ORVEL_DECLARE_VIRTUAL(Start, void());
    ORVEL_DECLARE_VIRTUAL(Initialize, void());

    ORVEL_DECLARE_METHOD(set_arrangeNow, void(bool value));
    ORVEL_DECLARE_METHOD(GetChildren, managed::Ref<Transforms>());
    ORVEL_DECLARE_STATIC_METHOD(CompareNames, int32_t(OrvelEngine::Transform* a, OrvelEngine::Transform* b));
    ORVEL_DECLARE_METHOD(LayOut, void(Transforms* children));
    ORVEL_DECLARE_METHOD(LateUpdate, void());
};
