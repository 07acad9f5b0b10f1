#pragma once
// Panel74: the panel whose request message 74 answers. Declared with the route the message pump takes to it.
#include <cstdint>
#include "Game/Net/PayloadRecords.h"
#include "Game/Panels/PanelBase.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"

class Panel74 : public PanelBase
{
    ORVEL_CLASS(Panel74)
public:
    static constexpr char kPrefabName[] = "Panel74";
    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<Panel74>);

    void Ctor();
    // The loaded panel of the current level: found under the UI root or cloned from its prefab.
    static Panel74* get_Instance();
    ORVEL_EXPOSE(get_Instance);
    static void OnMessage74(int32_t result);
    ORVEL_EXPOSE(OnMessage74);
};
