#pragma once
// MailPanel: the mail panel. Declared with the calls the models make to it; its layout and behaviour come with the
// panel.
#include <cstdint>
#include "Game/Panels/PanelBase.h"
#include "Platform/Managed/ClassBuilder.h"

class MailPanel : public PanelBase
{
    ORVEL_CLASS(MailPanel)
public:
    static constexpr char kPrefabName[] = "MailPanel";
    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<MailPanel>);

    void Ctor();
    // The loaded panel of the current level: found under the UI root or cloned from its prefab.
    static MailPanel* get_Instance();
    ORVEL_EXPOSE(get_Instance);
    // One mail changed, or -1: the whole list.
    ORVEL_DECLARE_METHOD(OnData, void(int32_t mailId));
};
