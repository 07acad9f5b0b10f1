#include "InputTestSupport.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "Runtime/Input/InputEventQueue.h"
#include "Runtime/Input/MouseEmulation.h"
#include "Runtime/Input/TouchInput.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Utilities/Log.h"
#include "Tests/Support/EngineTestStart.h"

namespace inputtest
{
namespace
{
LogRecorder* s_Recorder = nullptr;

void Record(const std::string& message, std::string&, std::string&, int32_t, std::string&, int32_t&, uint32_t, int32_t)
{
    if (s_Recorder != nullptr)
        s_Recorder->messages.push_back(message);
}

int Print(int, const char* format, va_list args)
{
    if (s_Recorder != nullptr)
    {
        char text[1024];
        std::vsnprintf(text, sizeof(text), format, args);
        s_Recorder->console.push_back(text);
    }
    return 0;
}

class InputEnvironment : public testing::Environment
{
public:
    void SetUp() override { StartEngineForTests(); }
    void TearDown() override { StopEngineForTests(); }
};

[[maybe_unused]] testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new InputEnvironment);
} // namespace

LogRecorder::LogRecorder()
{
    s_Recorder = this;
    SetLogPreprocessHook(&Record);
    SetConsolePrintHook(&Print);
}

LogRecorder::~LogRecorder()
{
    SetLogPreprocessHook(nullptr);
    SetConsolePrintHook(nullptr);
    s_Recorder = nullptr;
}

void InputTest::SetUp()
{
    input = static_cast<InputManager*>(
        Object::CreateObjectByClassID(InputManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetGlobalManager(kInputManager, input);
    SetTouchEngineView(&engineView);
    InitTouchInput();
    ResetMouseEmulation();
    GetInputEventQueue().Clear();
}

void InputTest::TearDown()
{
    SetGlobalManager(kInputManager, nullptr);
    DeleteObjectImmediately(input);
    SetTouchEngineView(nullptr);
    ResetTouches();
    GetInputEventQueue().Clear();
}

host::HostTouch* InputTest::Finger(double x, double y, double time, const host::TouchView* view)
{
    fingers.push_back(std::make_unique<host::HostTouch>());
    host::HostTouch* touch = fingers.back().get();
    touch->view = view != nullptr ? view : &engineView;
    touch->windowLocation = {x, y};
    touch->previousWindowLocation = {x, y};
    touch->phase = host::kHostTouchBegan;
    touch->timestamp = time;
    down.push_back(touch);
    return touch;
}

void InputTest::Send(std::vector<host::HostTouch*> batch) { Send(batch, down); }

void InputTest::Send(std::vector<host::HostTouch*> batch, std::vector<host::HostTouch*> all)
{
    // An ended touch is still listed in the event that ends it.
    for (host::HostTouch* touch : batch)
        if (std::find(all.begin(), all.end(), touch) == all.end())
            all.push_back(touch);
    host::HostTouchSet touches{batch.data(), batch.size()};
    host::HostTouchSet allTouches{all.data(), all.size()};
    ProcessTouchEvents(touches, allTouches);
}

void InputTest::Lift(host::HostTouch* touch, int32_t phase, double time)
{
    touch->MoveTo(touch->windowLocation.x, touch->windowLocation.y, phase, time);
    down.erase(std::remove(down.begin(), down.end(), touch), down.end());
}
} // namespace inputtest
