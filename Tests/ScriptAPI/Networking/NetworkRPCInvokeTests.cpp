// Arriving calls run on script methods marked with the RPC attribute: every parameter type the calls carry
// round-trips through the stream, a mismatch in the first script leaves the call to the next one with the same
// bits, a method without the attribute ends the search, and a method returning an enumerator runs as a coroutine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Managed/Coroutine.h"
#include "Platform/Net/NetBitStream.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Networking/NetworkScriptBridge.h"
#include "Runtime/Networking/StatePacker.h"
#include "ScriptAPI/Networking/NetworkView.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"

using namespace scripttest;
using OrvelEngine::NetworkMessageInfo;
using OrvelEngine::NetworkPlayer;
using OrvelEngine::Quaternion;
using OrvelEngine::Vector3;

namespace
{
std::vector<std::string>& Calls() { return ScriptCalls(); }
} // namespace

class RPCEveryTypeScript : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(RPCEveryTypeScript)
public:
    ORVEL_DECLARE_METHOD_WITH(Take, (.template Attribute<OrvelEngine::RPC>()),
                              void(bool flag, int32_t number, float ratio, System::String* text, Vector3 at, Quaternion turn,
                                   NetworkPlayer player, OrvelEngine::NetworkViewID id, managed::Array<int32_t>* numbers, NetworkMessageInfo info));
};

class RPCByteScript : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(RPCByteScript)
public:
    ORVEL_DECLARE_METHOD_WITH(Count, (.template Attribute<OrvelEngine::RPC>()), void(uint8_t value));
};

class RPCIntScript : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(RPCIntScript)
public:
    ORVEL_DECLARE_METHOD_WITH(Count, (.template Attribute<OrvelEngine::RPC>()), void(int32_t value));
    ORVEL_DECLARE_METHOD(Plain, void(int32_t value));
    ORVEL_DECLARE_METHOD_WITH(Later, (.template Attribute<OrvelEngine::RPC>()), managed::Enumerator(int32_t value));
};

ORVEL_DEFINE_CLASS(RPCEveryTypeScript, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "RPCEveryTypeScript") {}
ORVEL_DEFINE_CLASS(RPCByteScript, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "RPCByteScript") {}
ORVEL_DEFINE_CLASS(RPCIntScript, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "RPCIntScript") {}

void RPCEveryTypeScript::Take(bool flag, int32_t number, float ratio, System::String* text, Vector3 at, Quaternion turn,
                              NetworkPlayer player, OrvelEngine::NetworkViewID id, managed::Array<int32_t>* numbers, NetworkMessageInfo info)
{
    std::string line = "Take " + std::to_string(flag) + " " + std::to_string(number) + " " + std::to_string(ratio) + " " +
                       std::to_string(text != nullptr ? text->ToUtf8().size() : 0) + " " + std::to_string(at.y) + " " +
                       std::to_string(turn.w) + " " + std::to_string(player.get_index()) + " " + std::to_string(id.m_ID) + "/" +
                       std::to_string(id.m_Type) + " [";
    for (int32_t i = 0; numbers != nullptr && i < numbers->get_Length(); ++i)
        line += std::to_string((*numbers)[i]) + ",";
    line += "] view " + std::to_string(info.get_networkView().m_ID) + " at " + std::to_string(info.get_timestamp());
    Calls().push_back(line);
}

void RPCByteScript::Count(uint8_t value) { Calls().push_back("byte " + std::to_string(value)); }
void RPCIntScript::Count(int32_t value) { Calls().push_back("int " + std::to_string(value)); }
void RPCIntScript::Plain(int32_t value) { Calls().push_back("plain " + std::to_string(value)); }
managed::Enumerator RPCIntScript::Later(int32_t value)
{
    Calls().push_back("later " + std::to_string(value));
    co_yield nullptr;
    Calls().push_back("later again " + std::to_string(value));
}

namespace
{
typedef ScriptComponentTest NetworkRPCInvokeTest;

bool Invoke(Orvel::GameObject& gameObject, const char* name, NetBitStream& stream)
{
    stream.ResetReadPointer();
    return InvokeRPCOnGameObject(gameObject, name, stream, kUnassignedSystemAddress, ::NetworkViewID::Allocated(9), 2500, nullptr);
}
} // namespace

TEST_F(NetworkRPCInvokeTest, EveryParameterTypeRoundTrips)
{
    Orvel::MonoBehaviour* behaviour = AddScript(RPCEveryTypeScript::Class());
    const struct
    {
        size_t textLength;
        size_t passedLength;
    } cases[] = {{0, 0}, {5, 5}, {4095, 4095}};
    for (const auto& c : cases)
    {
        Calls().clear();
        NetBitStream stream;
        StatePacker packer(stream, false);
        bool flag = true;
        int32_t number = -7;
        float ratio = 0.5f;
        Vector3f at(1, 2, 3);
        Quaternionf turn(0, 0, 0, 1);
        int32_t player = 4;
        ::NetworkViewID id = ::NetworkViewID::Scene(12);
        packer.Serialize(flag);
        packer.Serialize(number);
        packer.Serialize(ratio, 0.0f);
        stream.WriteString(std::string(c.textLength, 'x'));
        packer.Serialize(at, 0.0f);
        packer.Serialize(turn, 0.0f);
        packer.Serialize(player);
        packer.Serialize(id);
        int32_t count = 3;
        packer.Serialize(count);
        for (int32_t value : {10, 20, 30})
            stream.WriteBytes(&value, sizeof(value));
        ASSERT_TRUE(Invoke(*behaviour->GetGameObjectPtr(), "Take", stream));
        ASSERT_EQ(Calls().size(), 1u);
        EXPECT_EQ(Calls()[0], "Take 1 -7 0.500000 " + std::to_string(c.passedLength) +
                                  " 2.000000 1.000000 4 12/1 [10,20,30,] view 9 at 2.500000");
    }
    // An array count beyond what the stream holds is a mismatch, not an allocation.
    Calls().clear();
    NetBitStream shortArray;
    StatePacker packer(shortArray, false);
    bool flag = false;
    int32_t number = 0, player = 0, count = 1 << 28;
    float ratio = 0;
    Vector3f at;
    Quaternionf turn;
    ::NetworkViewID id;
    packer.Serialize(flag);
    packer.Serialize(number);
    packer.Serialize(ratio, 0.0f);
    shortArray.WriteString("a");
    packer.Serialize(at, 0.0f);
    packer.Serialize(turn, 0.0f);
    packer.Serialize(player);
    packer.Serialize(id);
    packer.Serialize(count);
    EXPECT_FALSE(Invoke(*behaviour->GetGameObjectPtr(), "Take", shortArray));
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(log.Count("Failed to invoke arriving RPC method because the parameters didn't match the function declaration. 'Take' of "
                        "'RPCEveryTypeScript'."),
              1u);
}

// A byte parameter never runs; the next script takes the same bits; a method without the attribute ends the search.
TEST_F(NetworkRPCInvokeTest, TheSearchGoesOnAfterAMismatchAndStopsAtAMethodWithoutTheAttribute)
{
    Orvel::MonoBehaviour* first = AddScript(RPCByteScript::Class());
    AddScriptTo(*first->GetGameObjectPtr(), RPCIntScript::Class());
    NetBitStream stream;
    stream.WriteInt32BE(77);
    EXPECT_TRUE(Invoke(*first->GetGameObjectPtr(), "Count", stream));
    EXPECT_EQ(Calls(), std::vector<std::string>{"int 77"});
    EXPECT_EQ(log.Count("Failed to invoke arriving RPC method because the parameters didn't match"), 1u);

    Calls().clear();
    EXPECT_FALSE(Invoke(*first->GetGameObjectPtr(), "Plain", stream));
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(log.Count("RPC call failed because the function 'Plain' in 'RPCIntScript' does not have the RPC attribute."), 1u);

    EXPECT_FALSE(Invoke(*first->GetGameObjectPtr(), "Missing", stream));
    EXPECT_EQ(log.Count("RPC call failed because the function 'Missing' does not exist in any script attached to'Scripted'"), 1u);
}

TEST_F(NetworkRPCInvokeTest, AnEnumeratorResultRunsAsACoroutine)
{
    Orvel::MonoBehaviour* behaviour = AddScript(RPCIntScript::Class());
    NetBitStream stream;
    stream.WriteInt32BE(5);
    EXPECT_TRUE(Invoke(*behaviour->GetGameObjectPtr(), "Later", stream));
    EXPECT_EQ(Calls(), std::vector<std::string>{"later 5"});
    RunFrame();
    RunFrame();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"later 5", "later again 5"}));
}
