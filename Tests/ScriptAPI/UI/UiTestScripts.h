#pragma once
// Script classes the canvas UI tests place on game objects: click handlers that record, throw or dispatch
// further, and canvas elements (an engine behaviour and a plain object) that record the passes they get.
#include <functional>
#include <string>
#include <vector>

#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/UI/UiBehaviourBase.h"
#include "ScriptAPI/UI/UiCanvasElement.h"
#include "ScriptAPI/UI/UiEventHandlers.h"

namespace uitest
{
// What the test scripts did, in order ("Clicked Child", "Rebuild Deep 1", ...); cleared by the fixtures.
std::vector<std::string>& Notes();

// Records each click with its game object's name; throws when its name says "Thrower"; runs the hook first.
class UiTestClickHandler : public OrvelEngine::UI::UiBehaviourBase
{
    ORVEL_CLASS(UiTestClickHandler)
public:
    static inline std::function<void(UiTestClickHandler*, OrvelEngine::UI::UiPointerEventData*)> s_Hook;
    ORVEL_DECLARE_METHOD(HandlePointerClick, void(OrvelEngine::UI::UiPointerEventData* eventData));
};

// A second kind on the same object: records selections.
class UiTestSelectHandler : public OrvelEngine::UI::UiBehaviourBase
{
    ORVEL_CLASS(UiTestSelectHandler)
public:
    ORVEL_DECLARE_METHOD(HandleSelect, void(OrvelEngine::UI::UiEventData* eventData));
    ORVEL_DECLARE_METHOD(HandleMove, void(OrvelEngine::UI::UiAxisEventData* eventData));
};

// A canvas element on a game object: records "Rebuild <name> <phase>"; the hook runs inside each rebuild.
class UiTestElementBehaviour : public OrvelEngine::UI::UiBehaviourBase
{
    ORVEL_CLASS(UiTestElementBehaviour)
public:
    static inline std::function<void(UiTestElementBehaviour*, OrvelEngine::UI::UiCanvasUpdatePhase)> s_Hook;
    ORVEL_DECLARE_METHOD(Rebuild, void(OrvelEngine::UI::UiCanvasUpdatePhase executing));
};

// A canvas element that is no engine object, placed by the transform it is given.
class UiTestPlainElement : public System::Object
{
    ORVEL_CLASS(UiTestPlainElement)
public:
    ORVEL_DECLARE_FIELD(m_Name, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(m_Transform, managed::Ref<OrvelEngine::Transform>);
    void Ctor() {}
    ORVEL_DECLARE_METHOD(Rebuild, void(OrvelEngine::UI::UiCanvasUpdatePhase executing));
    ORVEL_DECLARE_METHOD(get_transform, managed::Ref<OrvelEngine::Transform>());
    ORVEL_DECLARE_METHOD(IsDestroyed, bool());
};

// A value of a colour block's shape (four colours, the multiplier and the fade duration: 72 bytes).
struct UiTestColourBlock
{
    ORVEL_STRUCT(UiTestColourBlock)
    ORVEL_DECLARE_FIELD(normal, OrvelEngine::Color);
    ORVEL_DECLARE_FIELD(highlighted, OrvelEngine::Color);
    ORVEL_DECLARE_FIELD(pressed, OrvelEngine::Color);
    ORVEL_DECLARE_FIELD(disabled, OrvelEngine::Color);
    ORVEL_DECLARE_FIELD(multiplier, float);
    ORVEL_DECLARE_FIELD(fadeDuration, float);
};
static_assert(sizeof(UiTestColourBlock) == 72);

// Every line the log writes while it lives, exceptions among them (their message line, through the log's
// callback, which sees what bypasses the script tests' capture).
class LoggedLines
{
public:
    LoggedLines();
    ~LoggedLines();
    LoggedLines(const LoggedLines&) = delete;
    LoggedLines& operator=(const LoggedLines&) = delete;
    size_t Containing(const std::string& part) const;
    std::vector<std::string> lines;
};

std::string PhaseName(OrvelEngine::UI::UiCanvasUpdatePhase phase);
} // namespace uitest
