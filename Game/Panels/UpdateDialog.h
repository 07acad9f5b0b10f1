#pragma once
// UpdateDialog: the update dialog. Declared with the calls the game state makes to it; its layout and behaviour come
// with the panel.
#include <cstdint>
#include "Game/Panels/PanelBase.h"
#include "Platform/Managed/ClassBuilder.h"

class UpdateDialog : public PanelBase
{
    ORVEL_CLASS(UpdateDialog)
public:
    static constexpr char kPrefabName[] = "UpdateDialog";
    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<UpdateDialog>);

    void Ctor();
    // The loaded panel of the current level: found under the UI root or cloned from its prefab.
    static UpdateDialog* get_Instance();
    ORVEL_EXPOSE(get_Instance);
    // The server runs a newer version than this client.
    ORVEL_DECLARE_METHOD(Open, void());
};
