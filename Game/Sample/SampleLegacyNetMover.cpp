#include "Game/Sample/SampleLegacyNetMover.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "Platform/Managed/Boxing.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Networking/Network.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(SampleLegacyNetMover, MonoBehaviour, "Assembly-CSharp.dll", "", "SampleLegacyNetMover") {}
ORVEL_DEFINE_CLASS(SampleLegacyNetMarker, MonoBehaviour, "Assembly-CSharp.dll", "", "SampleLegacyNetMarker") {}

namespace
{
// A full turn every 240 frames; a position line every 30.
constexpr int32_t kStepsPerTurn = 240;
constexpr int32_t kStepsPerLog = 30;

void MoverLog(const std::string& line)
{
    Ref<System::String> text = System::String::New(line.c_str());
    Debug::Log(text.Get());
}

std::string PositionText(Vector3 position)
{
    char text[96];
    std::snprintf(text, sizeof(text), "(%.3f, %.3f, %.3f)", static_cast<double>(position.x), static_cast<double>(position.y),
                  static_cast<double>(position.z));
    return text;
}
} // namespace

void SampleLegacyNetMover::Update()
{
    if (!Network::get_isServer())
        return;
    const float angle = 6.2831853f * static_cast<float>(m_Step % kStepsPerTurn) / static_cast<float>(kStepsPerTurn);
    const Vector3 position{m_Radius * std::cos(angle), m_Radius * std::sin(angle), m_Distance};
    get_transform()->set_position(position);
    if (m_Step % kStepsPerLog == 0)
        MoverLog("Mover at " + PositionText(position) + " frame " + std::to_string(Time::get_frameCount()));
    ++m_Step;
}

void SampleLegacyNetMover::OnPlayerConnected(int32_t)
{
    Ref<NetworkView> view = GetComponent<NetworkView>();
    if (view == nullptr)
        return;
    Ref<managed::Array<System::Object>> args = managed::Array<System::Object>::New(2);
    (*args)[0] = System::String::New("hello");
    (*args)[1] = managed::Box<int32_t>(42);
    Ref<System::String> name = System::String::New("Greet");
    view->RPC(name.Get(), RPCMode::Others, args.Get());
}

void SampleLegacyNetMover::Greet(System::String* text, int32_t number, NetworkMessageInfo info)
{
    const std::string words = text != nullptr ? std::string(text->ToUtf8()) : std::string("(null)");
    MoverLog("Greet " + words + " " + std::to_string(number) + " from player " + std::to_string(info.get_sender().get_index()));
    // Greeted, the client leaves its mark on every peer.
    if (!Network::get_isClient() || m_Marker == nullptr)
        return;
    Ref<Object> marker = Network::Instantiate(m_Marker.Get(), Vector3{0.0f, -2.5f, m_Distance}, Quaternion::get_identity(), 0);
    MoverLog(marker != nullptr ? "Marker instantiated over the network" : "Marker could not be instantiated");
}

void SampleLegacyNetMarker::OnNetworkInstantiate(NetworkMessageInfo info)
{
    Ref<NetworkView> view = GetComponent<NetworkView>();
    const NetworkViewID id = view != nullptr ? view->get_viewID() : NetworkViewID{};
    MoverLog("OnNetworkInstantiate Marker from player " + std::to_string(info.get_sender().get_index()) + ", view ID " +
             std::to_string(id.m_ID));
    get_gameObject()->SetActive(true);
}
