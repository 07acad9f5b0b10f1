#pragma once
// Panel61: the panel message 61 shows. Declared with the route the message pump takes to it.
#include <cstdint>
#include "Game/Net/PayloadRecords.h"
#include "Game/Panels/PanelBase.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"

class Panel61 : public PanelBase
{
    ORVEL_CLASS(Panel61)
public:
    static constexpr char kPrefabName[] = "Panel61";
    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<Panel61>);

    void Ctor();
    // The loaded panel of the current level: found under the UI root or cloned from its prefab.
    static Panel61* get_Instance();
    ORVEL_EXPOSE(get_Instance);
    ORVEL_DECLARE_METHOD(OnMessage61, void(int32_t a, int32_t b));
    // Declared for the table (state only): the pop-up's play and whether it is playing; its show comes with the
    // panel.
    ORVEL_DECLARE_FIELD_WITH(playing, (.NotSerialized()), bool);
    ORVEL_DECLARE_METHOD(Play, void());
    bool get_IsPlaying() { return playing; }
    ORVEL_EXPOSE(get_IsPlaying);
};
