#pragma once
// Helpers of the network client tests: the message key and container set up for the client, a
// test clock the client reads instead of the wall clock, and waits on the client's inbound queue.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Game/Net/AppConfig.h"
#include "Game/Net/ClientVersion.h"
#include "Game/Net/GameRequest.h"
#include "Game/Net/InboundMessage.h"
#include "Game/Net/MessageCodec.h"
#include "Game/Net/NetClient.h"
#include "Game/Net/StatusMessage.h"
#include "Platform/Host/HostSettings.h"
#include "Platform/Managed/Boxing.h"
#include "Platform/Managed/Collector.h"
#include "Platform/Managed/Threads.h"
#include "Platform/Managed/Runtime.h"
#include "Tests/Tools/GameServerPeer/PeerTestSupport.h"

namespace NetTest
{
// The clock the client reads in these tests; it moves only when a test moves it.
inline std::atomic<int64_t> g_Now{1'000'000'000};
inline int64_t TestClock()
{
    return g_Now.load();
}
inline void Advance(int64_t milliseconds)
{
    g_Now.fetch_add(milliseconds);
}

// Real time to wait for something the client's threads do.
// The version the game announces; the client tests run without the game, so they set it themselves.
inline constexpr int32_t kGameClientVersion = 40005;
inline constexpr int kWaitMs = 20000;  // generous: a loaded machine can stall the client's threads for seconds

template <typename Condition>
bool WaitFor(Condition condition, int timeoutMs = kWaitMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// An envelope's named value as text: a text quoted, an int list "[a,b]", null "null", an int in
// decimal, "<absent>" when the envelope has no such key.
inline std::string NamedValue(InboundMessage* message, const std::string& key)
{
    managed::Ref<System::String> name = System::String::New(key.c_str());
    if (!message->ContainsKey(name))
        return "<absent>";
    managed::Ref<System::Object> value = message->get_Item(name);
    if (value == nullptr)
        return "null";
    if (auto* text = managed::As<System::String>(value))
        return "\"" + text->ToUtf8() + "\"";
    if (auto* list = managed::As<managed::Array<int32_t>>(value))
    {
        std::string out = "[";
        for (int32_t i = 0; i < list->get_Length(); ++i)
            out += (i > 0 ? "," : "") + std::to_string((*list)[i]);
        return out + "]";
    }
    return std::to_string(managed::Unbox<int32_t>(value));
}

// Sets the message key, a temporary container and the test clock for the client.
class NetClientTest : public testing::Test
{
protected:
    void SetUp() override
    {
        setenv("ORVEL_GAME_SERVER_KEY", PeerTest::kTestKey.c_str(), 1);
        m_Container = std::filesystem::temp_directory_path() /
                      ("orvel-net-" + std::to_string(getpid()) + "-" + std::to_string(s_Count++));
        std::filesystem::create_directories(m_Container);
        host::SetContainerPath(m_Container.string());
        ASSERT_TRUE(MessageCodec::LoadMessageKey());
        // The configuration's files go to the test's container.
        AppConfig::s_Instance = managed::New<AppConfig>(System::String::New(m_Container.string()).Borrow());
        NetClient::SetClock(&TestClock);
        m_GameVersion = NetClientVersion::Get();
        NetClientVersion::Set(kGameClientVersion);
    }
    void TearDown() override
    {
        // Ends the last client and its threads, and starts the next test with a fresh request
        // object, so that no thread outlives the test.
        managed::Ref<NetClient> client = GameRequest::get_Instance()->CurrentClient();
        GameRequest::get_Instance()->Close();
        if (client != nullptr && client->connectThread != nullptr)
        {
            EXPECT_TRUE(client->connectThread->Join(kWaitMs));
        }
        client = nullptr;
        GameRequest::s_Instance = nullptr;
        AppConfig::s_Instance = nullptr;
        managed::CollectGarbage();  // the request object and its client hold each other
        NetClient::SetClock(nullptr);
        NetClient::SetSendFunction(nullptr);
        NetClientVersion::Set(m_GameVersion);  // what the game set at start-up, if it is linked
        std::error_code ignored;
        std::filesystem::remove_all(m_Container, ignored);
    }

    // The next status of the queue, skipping other messages; -1 when none comes in time.
    static int32_t NextStatus(MessageQueue* queue, int timeoutMs = kWaitMs, std::string* text = nullptr)
    {
        int32_t status = -1;
        WaitFor(
            [&] {
                managed::Ref<InboundMessage> message;
                while (queue->TryDequeue(message))
                {
                    if (message->get_Code() != MessageCode::Status)
                        continue;
                    auto* payload = managed::Cast<StatusMessage>(message->get_Payload());
                    status = payload->code;
                    if (text != nullptr)
                        *text = payload->text->ToUtf8();
                    return true;
                }
                return false;
            },
            timeoutMs);
        return status;
    }

    // True when no status arrives for the time.
    static bool NoStatus(MessageQueue* queue, int timeoutMs)
    {
        return NextStatus(queue, timeoutMs) == -1;
    }

    std::filesystem::path m_Container;
    int32_t m_GameVersion = 0;
    static inline int s_Count = 0;
};
} // namespace NetTest
