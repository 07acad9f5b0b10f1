#pragma once
// UpdateDialog: the topmost panel, telling the player that the server runs a newer client version and offering to
// open the download address: the held server record's, else the deployment's setting. Only http(s) addresses are
// opened.
#include <cstdint>

#include "Game/Panels/PanelBase.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/NullChecked.h"

class UpdateDialog : public PanelBase
{
    ORVEL_CLASS(UpdateDialog)
public:
    static constexpr char kPrefabName[] = "UpdateDialog";
    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<UpdateDialog>);

    void Ctor();
    // The loaded panel of the current level: found under the UI root or cloned from its prefab.
    static managed::NullChecked<UpdateDialog> get_Instance();
    ORVEL_EXPOSE(get_Instance);
    ORVEL_OVERRIDE(OnInit, void());
    // The server runs a newer version than this client: hides the waiting panel of reason 0 and shows.
    ORVEL_DECLARE_METHOD(Open, void());
    ORVEL_DECLARE_METHOD(OnCloseClick, void(OrvelEngine::GameObject* sender));
    // Opens the download address; the dialog stays.
    ORVEL_DECLARE_METHOD(OnDownloadClick, void(OrvelEngine::GameObject* sender));
    // The address a download opens: the held server record's when it is an http(s) address, else the setting's
    // when it is one, else empty.
    static managed::Ref<System::String> DownloadAddress();
    ORVEL_EXPOSE(DownloadAddress);
};
