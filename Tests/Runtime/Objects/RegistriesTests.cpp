#include <gtest/gtest.h>

#include "ObjectsTestSupport.h"
#include "Runtime/Objects/GlobalCallbacks.h"
#include "Runtime/Objects/LibraryClassRegistration.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Objects/ModuleRegistry.h"
#include "Runtime/Objects/SubsystemSlots.h"
#include "Runtime/Objects/UserAuthorization.h"

namespace
{
std::vector<int> s_CallIds;
void CallbackA() { s_CallIds.push_back(1); }
void CallbackB() { s_CallIds.push_back(2); }

TEST(GlobalCallbacks, SixSlotsPerArrayAndUnregisterClearsEveryCopy)
{
    CallbackArray& array = GetGlobalCallbacks()[3]; // an array nothing else uses
    s_CallIds.clear();
    EXPECT_TRUE(array.Register(CallbackA));
    EXPECT_TRUE(array.Register(CallbackB));
    EXPECT_TRUE(array.Register(CallbackA));
    for (int i = 0; i < 3; i++)
        EXPECT_TRUE(array.Register(CallbackB));
    std::string output = CaptureOutput([&] { EXPECT_FALSE(array.Register(CallbackA)); });
    EXPECT_NE(output.find("all callback slots are taken"), std::string::npos) << output;

    array.Invoke();
    EXPECT_EQ(s_CallIds, (std::vector<int>{1, 2, 1, 2, 2, 2}));
    array.Unregister(CallbackA);
    s_CallIds.clear();
    array.Invoke();
    EXPECT_EQ(s_CallIds, (std::vector<int>{2, 2, 2, 2}));
    EXPECT_TRUE(array.Register(CallbackA)); // takes the first freed slot
    array.Clear();
}

TEST(LibraryClassRegistration, FunctionsRunOnceEachInTheOrderAdded)
{
    static std::vector<int> order;
    order.clear();
    const int32_t before = GetLibraryClassRegistrationCount();
    LibraryClassRegistrationFunction second = [] { order.push_back(2); };
    LibraryClassRegistrationFunction first = [] { order.push_back(1); };
    EXPECT_TRUE(AddLibraryClassRegistration(first));
    EXPECT_TRUE(AddLibraryClassRegistration(second));
    EXPECT_TRUE(AddLibraryClassRegistration(first));
    EXPECT_FALSE(AddLibraryClassRegistration(nullptr));
    EXPECT_EQ(GetLibraryClassRegistrationCount(), before + 2);
    RunLibraryClassRegistrations();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(ModuleRegistry, BuiltinModulesComeFirstAndTheListHasRoomForTen)
{
    static std::vector<int> order;
    order.clear();
    SetBuiltinModuleCallbacks(kAudioModule, [] { order.push_back(5); }, nullptr);
    SetBuiltinModuleCallbacks(kNavigationModule, [] { order.push_back(0); }, [] { order.push_back(100); });
    EXPECT_EQ(GetModuleCount(), 7);
    EXPECT_TRUE(RegisterModuleCallbacks([] { order.push_back(7); }, nullptr));
    EXPECT_TRUE(RegisterModuleCallbacks(nullptr, nullptr));
    EXPECT_TRUE(RegisterModuleCallbacks(nullptr, nullptr));
    std::string output = CaptureOutput([] { EXPECT_FALSE(RegisterModuleCallbacks(nullptr, nullptr)); });
    EXPECT_NE(output.find("the module list is full"), std::string::npos) << output;
    EXPECT_EQ(GetModuleCount(), 10);

    RunModuleClassRegistration();
    EXPECT_EQ(order, (std::vector<int>{0, 5, 7}));
    order.clear();
    RunModuleBindingRegistration();
    EXPECT_EQ(order, std::vector<int>{100});
    SetBuiltinModuleCallbacks(kAudioModule, nullptr, nullptr);
    SetBuiltinModuleCallbacks(kNavigationModule, nullptr, nullptr);
}

TEST(ModuleInterfaces, AbsentModulesAreNull)
{
    EXPECT_EQ(GetIPhysics(), nullptr);
    EXPECT_EQ(GetIAudio(), nullptr);
    EXPECT_EQ(GetITimeUpdateQuery(), nullptr);
    auto* fake = reinterpret_cast<IPhysics2D*>(&s_CallIds);
    SetIPhysics2D(fake);
    EXPECT_EQ(GetIPhysics2D(), fake);
    SetIPhysics2D(nullptr);
}

std::vector<std::string> s_OperationCalls;

TEST(UserAuthorization, ReplyGrantsOnlyWhenTrueAndCompletesThePendingOperation)
{
    SetAsyncOperationSlots(AsyncOperationSlots{[](AsyncOperation*) { s_OperationCalls.push_back("complete"); },
                                               [](AsyncOperation*) { s_OperationCalls.push_back("release"); }});
    UserAuthorizationState& state = GetUserAuthorizationState();
    EXPECT_EQ(state.grantedModes, 3u);
    state.grantedModes = 0;

    state.requestedModes = 1;
    ReplyToUserAuthorizationRequest(false, true);
    EXPECT_EQ(state.grantedModes, 0u);
    EXPECT_EQ(state.requestedModes, 0u);

    state.requestedModes = 2;
    state.pendingOperation = reinterpret_cast<AsyncOperation*>(&s_OperationCalls);
    ReplyToUserAuthorizationRequest(true, false);
    EXPECT_EQ(state.grantedModes, 2u);
    EXPECT_EQ(state.pendingOperation, nullptr);
    EXPECT_EQ(s_OperationCalls, (std::vector<std::string>{"complete", "release"}));

    // With nothing requested the dialog object goes away.
    Object* dialog = Object::CreateObjectByClassID(18, 0, kMemBaseObject, kCreateObjectDefault);
    const int32_t dialogID = dialog->GetInstanceID();
    state.dialog = PPtr<Object>(dialogID);
    EXPECT_EQ(UpdateUserAuthorizationDialog(), nullptr);
    EXPECT_EQ(Object::FindLoadedObject(dialogID), nullptr);
    EXPECT_TRUE(state.dialog.IsNull());

    state.grantedModes = 3;
    SetAsyncOperationSlots(AsyncOperationSlots{});
}
} // namespace
