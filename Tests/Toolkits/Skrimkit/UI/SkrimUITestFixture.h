#pragma once
// The sprite toolkit's UI over the physics world: an orthographic UI camera at the origin looking along +z (one
// unit a pixel, the screen's centre ahead), boxed items that record every event as "Name event", the mouse and
// host touches fed frame by frame, and the toolkit UI's class-wide state reset around each test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Runtime/Input/InputManager.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/GameObject.h"
#include "Tests/Runtime/ScriptBindings/Physics/PhysicsBindingTestSupport.h"
#include "Tests/Support/HostTouchFingers.h"
#include "Toolkits/Skrimkit/UI/skrimUICamera.h"
#include "Toolkits/Skrimkit/UI/skrimUIItem.h"
#include "Toolkits/Skrimkit/UI/skrimUIManager.h"
#include "Toolkits/Skrimkit/UI/skrimUIToggleButtonGroup.h"

namespace skrimuitest
{
using Events = std::vector<std::string>;

constexpr float kScreenSide = 200.0f;

class SkrimUITest : public physicsbindingtest::PhysicsBindingTest, protected HostTouchFingers
{
protected:
    SkrimUITest() : HostTouchFingers({0.0, 0.0, kScreenSide, kScreenSide}) {}
    void SetUp() override;
    void TearDown() override;

    // A UI camera at (0, 0, z) of the depth drawing the layers of the mask.
    managed::Ref<Skrimkit::skrimUICamera> NewCamera(const char* name, float depth, int32_t cullingMask = -1, float z = 0.0f);
    // A 40-unit item box at (x, y, 10) (screen pixel x + 100, y + 100), recording its events; under the parent
    // item's object when given (marked as its child).
    managed::Ref<Skrimkit::skrimUIItem> NewItem(const char* name, float x, float y, Skrimkit::skrimUIItem* parent = nullptr,
                                                int32_t layer = 0);
    // A box of the size without an item.
    void NewBlocker(const char* name, float x, float y, int32_t layer);
    managed::Ref<Skrimkit::skrimUIManager> Manager();

    // One frame with the mouse at the screen point, the left button down or up.
    void Mouse(float x, float y, bool down);
    // One frame after the host touches of the batch (none: just a frame).
    void TouchFrame(std::vector<host::HostTouch*> batch = {});
    // The events heard since the last call.
    Events Heard();

    InputManager* input = nullptr;
    managed::Ref<OrvelEngine::Camera> camera;
};

// The items' and groups' message receiver: records each message with the item or group index it names.
class UIMessageReceiver : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(UIMessageReceiver)
public:
    ORVEL_DECLARE_METHOD(Pressed, void(Skrimkit::skrimUIItem* item));
    ORVEL_DECLARE_METHOD(Clicked, void(Skrimkit::skrimUIItem* item));
    ORVEL_DECLARE_METHOD(GroupChanged, void(Skrimkit::skrimUIToggleButtonGroup* group));
};

// Every event of the item, written as "Name event" into the shared record.
void RecordEvents(Skrimkit::skrimUIItem* item);
Events& Record();
} // namespace skrimuitest
