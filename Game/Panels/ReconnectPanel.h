#pragma once
// ReconnectPanel: the network notice, a panel without buttons that says the connection is weak. Until
// its prefab comes with the lobby's panels it is its shown state and a log line.
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Object.h"

class ReconnectPanel : public System::Object
{
    ORVEL_CLASS(ReconnectPanel)
public:
    static constexpr char kOpenedLine[] = "ReconnectPanel: the network notice is shown";
    static constexpr int32_t kLabelText = 1504;

    ORVEL_DECLARE_STATIC_FIELD_WITH(shown, (.Private()), bool);

    void Ctor() {}
    ORVEL_DECLARE_STATIC_METHOD(Open, void());
    ORVEL_DECLARE_STATIC_METHOD(Hide, void());
    static bool get_IsShown() { return shown; }
    ORVEL_EXPOSE(get_IsShown);
};
