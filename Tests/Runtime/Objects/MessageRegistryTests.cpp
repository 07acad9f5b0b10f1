#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ObjectsTestSupport.h"
#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Objects/MessageRegistry.h"

namespace
{
// The engine's messages in registration order with the index the numbering gives them.
struct NumberedMessage
{
    const char* name;
    int32_t index;
};
const NumberedMessage kEngineMessages[] = {
    {"OnTriggerEnter", 50}, {"OnTriggerExit", 52}, {"OnTriggerStay", 54}, {"OnCollisionEnter", 12},
    {"OnCollisionExit", 14}, {"OnCollisionStay", 16}, {"OnCollisionEnter2D", 13}, {"OnCollisionExit2D", 15},
    {"OnCollisionStay2D", 17}, {"OnTriggerEnter2D", 51}, {"OnTriggerExit2D", 53}, {"OnTriggerStay2D", 55},
    {"OnJointBreak", 33}, {"OnTransformChanged", 47}, {"OnBeforeTransformParentChanged", 9},
    {"OnTransformParentChanged", 49}, {"OnTransformChildrenChanged", 48}, {"OnParticleCollision", 37},
    {"OnDidModifyMeshValidity", 26}, {"OnDidModifyMeshDelete", 25}, {"OnDidModifyMeshBounds", 24},
    {"OnDidModifyMesh", 23}, {"OnLayersChanged", 34}, {"OnDestroyedComponent", -1}, {"OnDidAddComponent", 20},
    {"OnBecameVisible", 8}, {"OnBecameInvisible", 7}, {"OnWillRenderObject", 56}, {"OnPreCull", 41},
    {"OnPostRender", 40}, {"OnPreRender", 42}, {"OnControllerColliderHit", 19}, {"OnAnimatorMove", 2},
    {"OnAnimatorMoveBuiltin", 3}, {"OnAnimatorIK", 1}, {"ForceRecreateCollider", 0},
    {"RecreateRigidBodyDependencies2D", 57}, {"OnServerInitialized", 45}, {"OnPlayerConnected", 38},
    {"OnConnectedToServer", 18}, {"OnPlayerDisconnected", 39}, {"OnDisconnectedFromServer", 30},
    {"OnFailedToConnect", 31}, {"OnFailedToConnectToMasterServer", 32}, {"OnDisconnectedFromMasterServer", 29},
    {"OnMasterServerEvent", 36}, {"OnLevelWasLoaded", 35}, {"OnApplicationPause", 5}, {"OnApplicationFocus", 4},
    {"OnApplicationQuit", 6}, {"OnTerrainChanged", 46}, {"SetLightmapIndex", 58}, {"ShiftLightmapIndex", 59},
    {"OnDidModifyAnimatorController", 21}, {"OnDidModifyMotion", 27}, {"OnDidVelocityChange", 28},
    {"OnDidModifyAvatar", 22}, {"OnRectTransformRemoved", 44}, {"OnRectTransformDimensionsChange", 43},
    {"OnCanvasGroupChanged", 10}, {"OnCanvasHierarchyChanged", 11},
};

TEST(MessageRegistry, MessagesAreNumberedByTheByteOrderOfTheirNames)
{
    MessageHandler table;
    table.Initialize();
    EXPECT_EQ(table.GetMessageCount(), 60);

    size_t position = 0;
    for (MessageIdentifier* record = MessageIdentifier::GetFirstRegistered(); record != nullptr;
         record = record->GetNextRegistered(), position++)
    {
        ASSERT_LT(position, std::size(kEngineMessages));
        EXPECT_STREQ(record->messageName, kEngineMessages[position].name);
        EXPECT_EQ(record->messageIndex, kEngineMessages[position].index) << record->messageName;
    }
    EXPECT_EQ(position, std::size(kEngineMessages));

    // The first, a middle and the last index; a prefix sorts before the longer name.
    EXPECT_STREQ(table.GetMessageName(0), "ForceRecreateCollider");
    EXPECT_STREQ(table.GetMessageName(34), "OnLayersChanged");
    EXPECT_STREQ(table.GetMessageName(59), "ShiftLightmapIndex");
    EXPECT_EQ(kOnCollisionEnter.messageIndex + 1, kOnCollisionEnter2D.messageIndex);
    EXPECT_EQ(table.MessageNameToIndex("OnAnimatorIK"), 1);
    EXPECT_EQ(table.MessageNameToIndex("OnDestroyedComponent"), -1);
    EXPECT_EQ(table.GetMessageParameterClassID(kOnTriggerEnter2D.messageIndex), 53);
    EXPECT_STREQ(table.GetMessageIdentifier(kOnMasterServerEvent.messageIndex).scriptParameterTypeName,
                 "MasterServerEvent");
}

TEST(MessageRegistry, ConflictingDefinitionsAreLoggedAndTheFirstStays)
{
    MessageIdentifier first(MessageIdentifier::kUnregistered, "OnProbe", MessageIdentifier::kSendToScripts, 0);
    MessageIdentifier otherParameter(MessageIdentifier::kUnregistered, "OnProbe", MessageIdentifier::kSendToScripts,
                                     MessageIdentifier::kIntParameter);
    MessageIdentifier otherOptions(MessageIdentifier::kUnregistered, "OnProbe", MessageIdentifier::kNoOptions, 0,
                                   "NetworkPlayer");
    MessageIdentifier excluded(MessageIdentifier::kUnregistered, "OnExcluded", MessageIdentifier::kExcludeFromTable);
    MessageIdentifier* list[] = {&first, &otherParameter, &otherOptions, &excluded};

    MessageHandler table;
    const std::string output = CaptureOutput([&] { table.Initialize(list, std::size(list)); });
    const std::string definitions = "There are conflicting definitions of the message: OnProbe. The parameter of one "
                                    "message has to be the same across all definitions of that message.";
    size_t count = 0;
    for (size_t at = output.find(definitions); at != std::string::npos; at = output.find(definitions, at + 1))
        count++;
    EXPECT_EQ(count, 2u) << output; // once for the parameter, once for the script parameter type
    EXPECT_NE(output.find("There are conflicting options of the message: OnProbe"), std::string::npos) << output;

    EXPECT_EQ(table.GetMessageCount(), 1);
    EXPECT_EQ(table.GetMessageParameterClassID(0), 0);
    EXPECT_EQ(table.GetMessageIdentifier(0).options, MessageIdentifier::kSendToScripts);
    for (MessageIdentifier* record : {&first, &otherParameter, &otherOptions})
        EXPECT_EQ(record->messageIndex, 0);
    EXPECT_EQ(excluded.messageIndex, -1);
}

std::vector<std::string> s_Calls;
void OwnHandler(Object*, int32_t index, MessageData&) { s_Calls.push_back("own " + std::to_string(index)); }
void GeneralHandler(Object*, int32_t index, MessageData&) { s_Calls.push_back("general " + std::to_string(index)); }
bool HandlesOnlyIndexOne(Object*, int32_t index, MessageData& data) { return index == 1 && data.type == 0; }

TEST(MessageRegistry, SupportMatrixRoutesOwnGeneralAndMismatchedHandlers)
{
    // Numbered by name: Alpha 0, Beta 1, Gamma 2.
    MessageIdentifier alpha(MessageIdentifier::kUnregistered, "Alpha", MessageIdentifier::kNoOptions, 0);
    MessageIdentifier beta(MessageIdentifier::kUnregistered, "Beta", MessageIdentifier::kSendToScripts, 56);
    MessageIdentifier gamma(MessageIdentifier::kUnregistered, "Gamma", MessageIdentifier::kDontCallScripts, 0);
    MessageIdentifier* list[] = {&gamma, &beta, &alpha};
    MessageHandler table;
    table.Initialize(list, std::size(list));
    ASSERT_EQ(alpha.messageIndex, 0);

    MessageForwarders forwarders(8);
    forwarders[3].SetHandler(0, &OwnHandler, 0);
    forwarders[5].SetGeneralHandler(&GeneralHandler, &HandlesOnlyIndexOne);
    forwarders[6].SetHandler(1, &OwnHandler, 53); // Beta carries class 56
    forwarders[7].SetHandler(1, &OwnHandler, 56);
    const std::string output = CaptureOutput([&] { table.BuildSupportMatrix(forwarders); });
    EXPECT_NE(output.find("The message: Beta in the class with classID: 6 uses a parameter type that is different "
                          "from the message's parameter type: 53 != 56."),
              std::string::npos)
        << output;

    struct Case
    {
        int32_t classID;
        int32_t index;
        bool supported;
    };
    const Case cases[] = {
        {3, 0, true},   {3, 1, false}, {5, 0, false}, {5, 1, true}, {5, 2, false}, {6, 1, false}, {7, 1, true},
        {3, -1, false}, {3, 3, false}, {-1, 0, false}, {8, 0, false}, {236, 1, false}, {0x7FFFFFFF, 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(table.HasMessageCallback(c.classID, c.index), c.supported) << c.classID << " " << c.index;

    EXPECT_TRUE(table.WillHandle(nullptr, 5, 1));
    EXPECT_FALSE(table.WillHandle(nullptr, 5, 0)); // not sent to scripts
    EXPECT_FALSE(table.WillHandle(nullptr, 3, -1));

    s_Calls.clear();
    MessageData data;
    table.HandleMessage(nullptr, 3, 0, data);
    table.HandleMessage(nullptr, 5, 1, data);
    table.HandleMessage(nullptr, 6, 1, data); // mismatched: never called
    table.HandleMessage(nullptr, 3, -1, data);
    table.HandleMessage(nullptr, 9, 0, data);
    EXPECT_EQ(s_Calls, (std::vector<std::string>{"own 0", "general 1"}));
}

TEST(MessageRegistry, MergingFromABaseFillsOnlyWhatIsMissing)
{
    MessageForwarder base;
    base.SetHandler(0, &GeneralHandler, 0);
    base.SetHandler(2, &GeneralHandler, 56);
    base.SetGeneralHandler(&GeneralHandler, &HandlesOnlyIndexOne);
    MessageForwarder derived;
    derived.SetHandler(0, &OwnHandler, 0);
    derived.MergeFromBase(base);
    EXPECT_EQ(derived.GetHandler(0), &OwnHandler);
    EXPECT_EQ(derived.GetHandler(1), nullptr);
    EXPECT_EQ(derived.GetHandler(2), &GeneralHandler);
    EXPECT_EQ(derived.GetParameterClassID(2), 56);
    EXPECT_EQ(derived.GetGeneralHandler(), &GeneralHandler);
    EXPECT_EQ(derived.GetCanHandleCheck(), nullptr); // the check is not inherited
}
} // namespace
