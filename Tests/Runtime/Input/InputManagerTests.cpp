// Key states by frame, axes, key names and the serialized form of the axes.
#include "InputTestSupport.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeTransfer.h"

using namespace inputtest;

namespace
{
typedef InputTest InputManagerTest;

InputAxis& DefaultAxis(InputManager& input, size_t index) { return input.GetAxes().at(index); }

TEST_F(InputManagerTest, APressAndReleaseBetweenFramesReadsInOneFrameOnly)
{
    const int32_t space = KeyNameToCode("space");
    input->SetKeyState(space, true);
    input->SetKeyState(space, false);
    input->ProcessInput();
    EXPECT_TRUE(input->GetKey(space));
    EXPECT_TRUE(input->GetKeyDown(space));
    EXPECT_TRUE(input->GetKeyUp(space));
    EXPECT_TRUE(input->GetButtonDown("Jump"));
    input->ClearFrameInput();
    input->ProcessInput();
    EXPECT_FALSE(input->GetKey(space));
    EXPECT_FALSE(input->GetKeyDown(space));
    EXPECT_FALSE(input->GetKeyUp(space));

    // Codes outside the table are ignored and read false.
    for (int32_t code : {-1, 570, 100000})
    {
        input->SetKeyState(code, true);
        EXPECT_FALSE(input->GetKey(code));
        EXPECT_FALSE(input->GetKeyDown(code));
        EXPECT_FALSE(input->GetKeyUp(code));
    }
}

TEST_F(InputManagerTest, HorizontalRampsAtThreePerSecondSnapsAndHoldsOnBothKeys)
{
    InputAxis& horizontal = DefaultAxis(*input, 0);
    auto frame = [&](float dt) {
        horizontal.Update(*input, dt);
        input->ClearFrameInput();
    };
    const int32_t right = KeyNameToCode("right");
    const int32_t left = KeyNameToCode("left");
    input->SetKeyState(right, true);
    frame(0.1f);
    EXPECT_NEAR(horizontal.value, 0.3f, 1e-6f);
    EXPECT_EQ(horizontal.rawValue, 1.0f);
    for (int i = 0; i < 5; i++)
        frame(0.1f);
    EXPECT_EQ(horizontal.value, 1.0f);

    input->SetKeyState(left, true);
    frame(0.1f);
    EXPECT_EQ(horizontal.value, 1.0f); // both keys: unchanged
    EXPECT_EQ(input->GetAxisRaw("Horizontal"), 0.0f);

    input->SetKeyState(right, false);
    frame(0.1f);
    EXPECT_EQ(horizontal.value, 0.0f); // snap
    frame(0.1f);
    EXPECT_NEAR(horizontal.value, -0.3f, 1e-6f);
    EXPECT_NEAR(input->GetAxis("Horizontal"), -0.3f, 1e-6f);

    input->SetKeyState(left, false);
    frame(0.05f);
    EXPECT_NEAR(horizontal.value, -0.15f, 1e-6f); // gravity back towards 0
    EXPECT_EQ(input->GetAxis("No such axis"), 0.0f);
}

TEST_F(InputManagerTest, JoystickAxesRemoveTheDeadZoneClampAndInvert)
{
    struct Case
    {
        float joystick;
        float vertical; // default axis 10: dead 0.19, inverted
    };
    const Case cases[] = {{0.595f, -0.5f}, {0.1f, 0.0f}, {1.5f, -1.0f}, {-0.595f, 0.5f}};
    for (const Case& c : cases)
    {
        input->SetJoystickPosition(3, 1, c.joystick);
        input->ProcessInput();
        EXPECT_NEAR(DefaultAxis(*input, 10).value, c.vertical, 1e-6f) << c.joystick;
        EXPECT_NEAR(input->GetAxisRaw("Vertical"), c.vertical, 1e-6f) << c.joystick;
    }
    input->SetJoystickPosition(3, 0, 1.5f);
    input->ProcessInput();
    EXPECT_EQ(input->GetAxis("Horizontal"), 1.0f);
    // Out-of-range joysticks read 0 and ignore writes.
    input->SetJoystickPosition(12, 0, 1.0f);
    input->SetJoystickPosition(0, 20, 1.0f);
    EXPECT_EQ(input->GetJoystickPosition(12, 0), 0.0f);
    EXPECT_EQ(input->GetJoystickPosition(-1, 0), 0.0f);
}

TEST(KeyNames, NamesAndCodes)
{
    struct Case
    {
        const char* name;
        int32_t code;
    };
    const Case cases[] = {{"joystick button 0", 330}, {"joystick 11 button 19", 569}, {"%", 0},
                          {"a", 97},                  {"1", 49},                      {"world 95", 255},
                          {"[+]", 270},               {"page down", 281},             {"f15", 296},
                          {"undo", 322},              {"mouse 6", 329},               {"joystick 1 button 0", 350},
                          {"backspace", 8},           {"delete", 127},                {"A", 0}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(KeyNameToCode(c.name), c.code) << c.name;
        if (c.code != 0)
        {
            EXPECT_EQ(KeyCodeToName(c.code), c.name);
        }
    }
    EXPECT_EQ(KeyCodeToName(37), "");
    EXPECT_EQ(KeyCodeToName(65), "");
}

TEST_F(InputManagerTest, AxesAreSerializedByKeyName)
{
    TypeTree root;
    TypeTreeTransfer typeTree(root, 0);
    typeTree.Transfer(*input, "Base");
    const std::string tree = DescribeTypeTree(root);
    for (const char* line : {"  m_Axes vector -1 ", "    Array Array -1 ", "      data InputAxis -1 ",
                             "        negativeButton string -1 ", "        sensitivity float 4 ",
                             "        invert bool 1 ", "        type int 4 ", "        joyNum int 4 "})
        EXPECT_NE(tree.find(line), std::string::npos) << line;
    EXPECT_NE(tree.find("data InputAxis -1 4 0x8800 v3"), std::string::npos) << tree;
    EXPECT_NE(tree.find("invert bool 1 37 0x4800"), std::string::npos) << tree;

    // An unknown key name reads as 0 and is written back empty; known names keep their codes.
    input->GetAxes().resize(1);
    InputAxis& axis = input->GetAxes()[0];
    axis.negativeButton = 65; // no name
    axis.positiveButton = KeyNameToCode("joystick 2 button 3");
    axis.m_Name = "Custom";
    std::vector<UInt8> bytes;
    WriteObjectToMemory(*input, bytes, kNoTransferInstructionFlags);
    InputManager* copy = static_cast<InputManager*>(
        Object::CreateObjectByClassID(InputManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    ReadObjectFromMemory(*copy, bytes, kNoTransferInstructionFlags);
    ASSERT_EQ(copy->GetAxes().size(), 1u);
    EXPECT_EQ(copy->GetAxes()[0].m_Name, "Custom");
    EXPECT_EQ(copy->GetAxes()[0].negativeButton, 0);
    EXPECT_EQ(copy->GetAxes()[0].positiveButton, 330 + 40 + 3);
    EXPECT_EQ(copy->GetAxes()[0].dead, axis.dead);
    DeleteObjectImmediately(copy);
    // The written name of code 65 is the empty string: four bytes of length 0 after the three names.
    const std::vector<UInt8> empty = {0, 0, 0, 0};
    bool found = false;
    for (size_t i = 0; i + 4 <= bytes.size() && !found; i++)
        found = std::equal(empty.begin(), empty.end(), bytes.begin() + static_cast<std::ptrdiff_t>(i));
    EXPECT_TRUE(found);
}
} // namespace
