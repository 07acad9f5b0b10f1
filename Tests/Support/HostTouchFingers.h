#pragma once
// Host touches on an engine view, placed by screen pixel (origin bottom-left), for fixtures that feed touches
// through the engine's touch input: an input manager in its slot with the view's touches started (and stopped),
// put a finger down, move it, lift it, and send a batch with every finger that is down among the view's current
// touches.
#include <algorithm>
#include <memory>
#include <vector>

#include "Platform/Host/HostTouch.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/InputSlots.h"
#include "Runtime/Input/KeyNames.h"
#include "Runtime/Input/TouchInput.h"
#include "Runtime/Objects/ManagerContext.h"

class HostTouchFingers
{
public:
    explicit HostTouchFingers(host::TouchView touchView) : view(touchView) {}

    // A fresh input manager in its slot, the key names, and the view's touches.
    InputManager* StartTouchInput()
    {
        auto* input = static_cast<InputManager*>(
            Object::CreateObjectByClassID(InputManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetGlobalManager(kInputManager, input);
        BuildKeyNameMaps();
        SetTouchEngineView(&view);
        InitTouchInput();
        return input;
    }
    void StopTouchInput(InputManager* input)
    {
        SetTouchEngineView(nullptr);
        ResetTouches();
        SetGlobalManager(kInputManager, nullptr);
        DeleteObjectImmediately(input);
    }

    host::HostTouch* Finger(float x, float y)
    {
        fingers.push_back(std::make_unique<host::HostTouch>());
        host::HostTouch* touch = fingers.back().get();
        touch->view = &view;
        touch->windowLocation = touch->previousWindowLocation = WindowPoint(x, y);
        touch->phase = host::kHostTouchBegan;
        touch->timestamp = ++touchTime;
        down.push_back(touch);
        return touch;
    }
    host::HostPoint WindowPoint(float x, float y) const
    {
        return {x * view.Width() / GetInputScreenWidth(), (1.0 - y / GetInputScreenHeight()) * view.Height()};
    }
    void Move(host::HostTouch* touch, float x, float y)
    {
        const host::HostPoint to = WindowPoint(x, y);
        touch->MoveTo(to.x, to.y, host::kHostTouchMoved, ++touchTime);
    }
    void Lift(host::HostTouch* touch)
    {
        touch->MoveTo(touch->windowLocation.x, touch->windowLocation.y, host::kHostTouchEnded, ++touchTime);
        down.erase(std::remove(down.begin(), down.end(), touch), down.end());
    }
    void Send(std::vector<host::HostTouch*> batch)
    {
        std::vector<host::HostTouch*> all = down;
        for (host::HostTouch* touch : batch)
            if (std::find(all.begin(), all.end(), touch) == all.end())
                all.push_back(touch);
        ProcessTouchEvents({batch.data(), batch.size()}, {all.data(), all.size()});
    }

    host::TouchView view;
    std::vector<std::unique_ptr<host::HostTouch>> fingers;
    std::vector<host::HostTouch*> down;
    double touchTime = 1.0;
};
