#pragma once
// Panel74: the panel whose request message 74 answers. Declared with the route the message pump takes to it.
#include <cstdint>
#include "Game/Net/PayloadRecords.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/MonoBehaviour.h"

class Panel74 : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(Panel74)
public:
    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<Panel74>);

    void Ctor();
    // The panel, made on first use and kept while its object lives; never null.
    static Panel74* get_Instance();
    ORVEL_EXPOSE(get_Instance);
    static void OnMessage74(int32_t result);
    ORVEL_EXPOSE(OnMessage74);
};
