#pragma once
// A network manager made for each test, the packets and log lines it sees, and a view it can hold.
#include <gtest/gtest.h>

#include <cstdarg>
#include <string>
#include <vector>

#include "Platform/Net/NetPeer.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Networking/NetworkViewBase.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Utilities/Log.h"

namespace nettest
{
inline std::vector<std::string>* s_NetworkLog = nullptr;
// A trace line holding this text stops the message queue, as a script reacting to a message may.
inline const char* s_StopQueueOn = nullptr;

inline void NetworkTestRecord(const std::string& message, std::string&, std::string&, int32_t, std::string&, int32_t&, uint32_t, int32_t)
{
    if (s_NetworkLog != nullptr)
        s_NetworkLog->push_back(message);
    if (s_StopQueueOn != nullptr && message.find(s_StopQueueOn) != std::string::npos)
        if (NetworkManager* manager = FindNetworkManager())
            manager->SetMessageQueueRunning(false);
}

inline int NetworkTestQuiet(int, const char*, va_list) { return 0; }

struct FakeView : NetworkViewBase
{
    NetworkViewID id;
    uint32_t group = 0;
    SystemAddress owner;
    int sends = 0, clears = 0;
    std::vector<int32_t> scopes;
    NetworkViewID GetViewID() const override { return id; }
    void SetViewID(const NetworkViewID& value) override { id = value; }
    uint32_t GetGroup() const override { return group; }
    SystemAddress GetOwnerAddress() const override { return owner; }
    void ClearOnDisconnect() override { ++clears; }
    void ClearInitialStateSent(int32_t) override {}
    void SetScope(int32_t index, bool) override { scopes.push_back(index); }
    void SendState(const SystemAddress&, bool) override { ++sends; }
    void ReceiveState(NetBitStream&, const NetStateMessageInfo& info, bool initial) override
    {
        received.push_back(initial ? 128 : 127);
        lastSender = info.senderPlayerID;
    }
    std::vector<int32_t> received;
    int32_t lastSender = -2;
};

inline double s_Now = 0.0;
inline double TestClock() { return s_Now; }

class NetworkManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        s_NetworkLog = &log;
        SetLogPreprocessHook(&NetworkTestRecord);
        SetConsolePrintHook(&NetworkTestQuiet);
        input = static_cast<InputManager*>(Object::CreateObjectByClassID(InputManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetGlobalManager(kInputManager, input);
        manager = static_cast<NetworkManager*>(Object::CreateObjectByClassID(NetworkManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetGlobalManager(kNetworkManager, manager);
        manager->SetRealtimeClock(&TestClock);
    }
    void TearDown() override
    {
        SetGlobalManager(kNetworkManager, nullptr);
        DeleteObjectImmediately(manager);
        SetGlobalManager(kInputManager, nullptr);
        DeleteObjectImmediately(input);
        SetLogPreprocessHook(nullptr);
        SetConsolePrintHook(nullptr);
        s_NetworkLog = nullptr;
        s_StopQueueOn = nullptr;
    }
    size_t Count(const std::string& text) const
    {
        size_t n = 0;
        for (const std::string& line : log)
            n += line.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
    // Runs frames until the manager's peer has taken a packet of the identifier, at most timeoutMs.
    std::vector<std::string> log;
    InputManager* input = nullptr;
    NetworkManager* manager = nullptr;
};

inline SystemAddress Address(uint16_t port) { return SystemAddress::FromHostText("127.0.0.1", port); }
} // namespace nettest
