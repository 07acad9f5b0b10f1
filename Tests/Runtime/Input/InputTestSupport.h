#pragma once
// Shared by the input tests: the engine started as far as the scene goes (once per program), an input
// manager in its slot, fresh touch tables and GUI queue, a log recorder and a touch injector.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Host/HostTouch.h"
#include "Runtime/Input/InputManager.h"

namespace inputtest
{
// Everything logged (and printed to the console) while it lives.
class LogRecorder
{
public:
    LogRecorder();
    ~LogRecorder();
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;
    std::vector<std::string> messages;
    std::vector<std::string> console;
};

class InputTest : public testing::Test
{
public:
    void SetUp() override;
    void TearDown() override;

    // A finger on the engine view (or another view), in window points.
    host::HostTouch* Finger(double x, double y, double time, const host::TouchView* view = nullptr);
    // Delivers one batch; allTouches is every finger still down after it unless given.
    void Send(std::vector<host::HostTouch*> batch);
    void Send(std::vector<host::HostTouch*> batch, std::vector<host::HostTouch*> all);
    // Lifts the finger from the set of fingers down (the next Send leaves it out of allTouches).
    void Lift(host::HostTouch* touch, int32_t phase, double time);

    InputManager* input = nullptr;
    host::TouchView engineView{0.0, 0.0, 320.0, 568.0}; // points; the screen is 640 x 1136 pixels
    std::vector<std::unique_ptr<host::HostTouch>> fingers;
    std::vector<host::HostTouch*> down;
};
} // namespace inputtest
