#pragma once
// PlayerInfoBar: the HUD bar of the local player. Declared with the calls the message pump makes.
#include <cstdint>
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/MonoBehaviour.h"

class PlayerInfoBar : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PlayerInfoBar)
public:
    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<PlayerInfoBar>);

    void Ctor();
    // The panel, made on first use and kept while its object lives; never null.
    static PlayerInfoBar* get_Instance();
    ORVEL_EXPOSE(get_Instance);
    ORVEL_DECLARE_METHOD(Refresh, void());
    ORVEL_DECLARE_METHOD(RefreshIfShown, void());
};
