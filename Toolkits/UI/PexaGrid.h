#pragma once
// Lays out the children of its object in fixed-size cells, line by line, optionally sorted by name, gliding
// into place on springs and kept inside the panel above. Enabled only while a layout is pending.
#include <cstdint>

#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Delegate.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/UI/PexaWidgetContainer.h"

class PexaPanel;

class PexaGrid : public PexaWidgetContainer
{
    ORVEL_CLASS(PexaGrid)
public:
    enum class FillOrder : int32_t
    {
        Horizontal = 0,  // cells advance along x, lines go down
        Vertical = 1,    // cells advance down, lines go along x
    };
    using ArrangedNotify = managed::Delegate<void()>;
    using Transforms = System::Collections::Generic::List<OrvelEngine::Transform>;
    static constexpr float kSpringStiffness = 15.0f;

    ORVEL_DECLARE_FIELD(fillOrder, FillOrder);
    // 0 or less: one endless line.
    ORVEL_DECLARE_FIELD(perLine, int32_t);
    ORVEL_DECLARE_FIELD(cellWidth, float);
    ORVEL_DECLARE_FIELD(cellHeight, float);
    ORVEL_DECLARE_FIELD(springIntoPlace, bool);
    ORVEL_DECLARE_FIELD(sortByName, bool);
    ORVEL_DECLARE_FIELD(skipInactive, bool);
    ORVEL_DECLARE_FIELD(keepInsidePanel, bool);
    ORVEL_DECLARE_FIELD_WITH(arranged, (.NotSerialized()), managed::Ref<ArrangedNotify>);
    ORVEL_DECLARE_FIELD_WITH(arrangePending, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(panel, (.NotSerialized()), managed::Ref<PexaPanel>);
    ORVEL_DECLARE_FIELD_WITH(initialized, (.NotSerialized()), bool);

    void Ctor();
    ORVEL_DECLARE_VIRTUAL(Initialize, void());
    ORVEL_DECLARE_VIRTUAL(Start, void());
    ORVEL_DECLARE_VIRTUAL(Update, void());
    ORVEL_DECLARE_VIRTUAL(SortChildren, void(Transforms* list));
    ORVEL_DECLARE_VIRTUAL(Arrange, void());
    ORVEL_DECLARE_METHOD(set_arrangeNow, void(bool value));
    ORVEL_DECLARE_STATIC_METHOD(CompareNames, int32_t(OrvelEngine::Transform* a, OrvelEngine::Transform* b));

private:
    void Place(OrvelEngine::Transform* child, int32_t i, int32_t j);
};
ORVEL_DECLARE_ENUM(PexaGrid::FillOrder);
