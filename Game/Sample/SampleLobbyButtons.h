#pragma once
// In the sample lobby: the bar buttons "Bag", "Lists" and "Bank" (children of this object). Its start wires their
// taps to the bag panel's, the paired list panel's and the bank panel's opening, as the lobby's menu bar will.
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/MonoBehaviour.h"

class SampleLobbyButtons : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleLobbyButtons)
public:
    static constexpr char kBagButton[] = "Bag";
    static constexpr char kListsButton[] = "Lists";
    static constexpr char kBankButton[] = "Bank";

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(OnBag, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnLists, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnBank, void(OrvelEngine::GameObject* button));
};
