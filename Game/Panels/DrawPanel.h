#pragma once
// DrawPanel: the draw panel. Declared with the routes the message pump takes to it.
#include <cstdint>
#include "Game/Net/PayloadRecords.h"
#include "Game/Panels/PanelBase.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"

class DrawPanel : public PanelBase
{
    ORVEL_CLASS(DrawPanel)
public:
    static constexpr char kPrefabName[] = "DrawPanel";
    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<DrawPanel>);

    void Ctor();
    // The loaded panel of the current level: found under the UI root or cloned from its prefab.
    static DrawPanel* get_Instance();
    ORVEL_EXPOSE(get_Instance);
    ORVEL_DECLARE_METHOD(OnMessage53, void(Message53* record));
    ORVEL_DECLARE_METHOD(OnMessage54, void(Message54* record));
    ORVEL_DECLARE_METHOD(RefreshIfShown, void());
};
