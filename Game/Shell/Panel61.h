#pragma once
// Panel61: the panel message 61 shows. Declared with the route the message pump takes to it.
#include <cstdint>
#include "Game/Net/PayloadRecords.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/MonoBehaviour.h"

class Panel61 : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(Panel61)
public:
    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<Panel61>);

    void Ctor();
    // The panel, made on first use and kept while its object lives; never null.
    static Panel61* get_Instance();
    ORVEL_EXPOSE(get_Instance);
    ORVEL_DECLARE_METHOD(OnMessage61, void(int32_t a, int32_t b));
};
