#pragma once
// The legacy networking demo's "Mover": on the server it moves its cube on a circle (the network view sends the
// Transform to the clients) and logs where it put it, and greets every player who connects with an RPC; a
// client logs the greeting and answers it by instantiating the "Marker" prefab over the network.
#include <cstdint>

#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Networking/NetworkView.h"

class SampleLegacyNetMover : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleLegacyNetMover)
public:
    ORVEL_DECLARE_FIELD(m_Marker, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(m_Distance, float);
    ORVEL_DECLARE_FIELD(m_Radius, float);
    ORVEL_DECLARE_FIELD_WITH(m_Step, (.NotSerialized()), int32_t);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Update, void());
    ORVEL_DECLARE_METHOD(OnPlayerConnected, void(int32_t player));
    ORVEL_DECLARE_METHOD_WITH(Greet, (.template Attribute<OrvelEngine::RPC>()),
                              void(System::String* text, int32_t number, OrvelEngine::NetworkMessageInfo info));
};

// The "Marker" prefab's script: logs its network instantiation and shows the clone.
class SampleLegacyNetMarker : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleLegacyNetMarker)
public:
    void Ctor() {}
    ORVEL_DECLARE_METHOD(OnNetworkInstantiate, void(OrvelEngine::NetworkMessageInfo info));
};
