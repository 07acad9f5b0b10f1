// The open definitions of the game's generic classes.
#include "Game/Data/MonoSingleton.h"
#include "Game/Data/Singleton.h"
#include "Game/Data/SymmetricCipher.h"

const managed::ClassRecord* SingletonDefinition()
{
    static managed::ClassSlot slot;
    static constexpr managed::ClassDefinition definition{"Assembly-CSharp.dll", "", "Singleton`1"};
    return managed::DefineGenericDefinition(slot, definition, 1);
}

const managed::ClassRecord* MonoSingletonDefinition()
{
    static managed::ClassSlot slot;
    static constexpr managed::ClassDefinition definition{"Assembly-CSharp.dll", "", "MonoSingleton`1"};
    return managed::DefineGenericDefinition(slot, definition, 1);
}

const managed::ClassRecord* SymmetricCipherDefinition()
{
    static managed::ClassSlot slot;
    static constexpr managed::ClassDefinition definition{"Assembly-CSharp.dll", "", "SymmetricCipher`1"};
    return managed::DefineGenericDefinition(slot, definition, 1);
}

static const managed::ClassRegistrar s_SingletonRegistrar(&SingletonDefinition);
static const managed::ClassRegistrar s_MonoSingletonRegistrar(&MonoSingletonDefinition);
static const managed::ClassRegistrar s_SymmetricCipherRegistrar(&SymmetricCipherDefinition);
