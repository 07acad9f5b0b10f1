#pragma once
// DrawPanel: the draw panel. Declared with the routes the message pump takes to it.
#include <cstdint>
#include "Game/Net/PayloadRecords.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/MonoBehaviour.h"

class DrawPanel : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(DrawPanel)
public:
    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<DrawPanel>);

    void Ctor();
    // The panel, made on first use and kept while its object lives; never null.
    static DrawPanel* get_Instance();
    ORVEL_EXPOSE(get_Instance);
    ORVEL_DECLARE_METHOD(OnMessage53, void(Message53* record));
    ORVEL_DECLARE_METHOD(OnMessage54, void(Message54* record));
    ORVEL_DECLARE_METHOD(RefreshIfShown, void());
};
