#pragma once
// The engine's attributes on script classes: what a component needs beside it, whether a game
// object may hold two, whether it runs in edit mode, and the editor's menu entries (which nothing
// in the player reads).
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/String.h"
#include "Platform/Managed/Type.h"

namespace OrvelEngine
{
// Up to three component types added with the script (unused slots null).
class RequiredComponentsAttribute : public System::Attribute
{
    ORVEL_CLASS(RequiredComponentsAttribute)
public:
    ORVEL_DECLARE_FIELD(m_Type0, managed::Ref<System::Type>);
    ORVEL_DECLARE_FIELD(m_Type1, managed::Ref<System::Type>);
    ORVEL_DECLARE_FIELD(m_Type2, managed::Ref<System::Type>);

    void Ctor(System::Type* requiredComponent) { m_Type0 = requiredComponent; }
    ORVEL_EXPOSE_CONSTRUCTOR(System::Type*);
    void Ctor(System::Type* requiredComponent, System::Type* requiredComponent2)
    {
        m_Type0 = requiredComponent;
        m_Type1 = requiredComponent2;
    }
    ORVEL_EXPOSE_CONSTRUCTOR(System::Type*, System::Type*);
    void Ctor(System::Type* requiredComponent, System::Type* requiredComponent2, System::Type* requiredComponent3)
    {
        m_Type0 = requiredComponent;
        m_Type1 = requiredComponent2;
        m_Type2 = requiredComponent3;
    }
    ORVEL_EXPOSE_CONSTRUCTOR(System::Type*, System::Type*, System::Type*);
};

// A game object holds at most one component of the class (or of classes derived from it).
class DisallowMultipleAttribute : public System::Attribute
{
    ORVEL_CLASS(DisallowMultipleAttribute)
};

// The script's messages run in the editor as well.
class EditModeAttribute : public System::Attribute
{
    ORVEL_CLASS(EditModeAttribute)
};

// Where the editor's component menu lists the script.
class ComponentMenuAttribute : public System::Attribute
{
    ORVEL_CLASS(ComponentMenuAttribute)
public:
    ORVEL_DECLARE_FIELD_WITH(m_MenuPath, (.Private()), managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(m_Ordering, (.Private()), int32_t);

    void Ctor(System::String* menuName) { Ctor(menuName, 0); }
    ORVEL_EXPOSE_CONSTRUCTOR(System::String*);
    void Ctor(System::String* menuName, int32_t order)
    {
        m_MenuPath = menuName;
        m_Ordering = order;
    }
    ORVEL_EXPOSE_CONSTRUCTOR(System::String*, int32_t);
};

// A method the editor offers in the component's context menu.
class ContextMenuAttribute : public System::Attribute
{
    ORVEL_CLASS(ContextMenuAttribute)
public:
    ORVEL_DECLARE_FIELD(m_ItemName, managed::Ref<System::String>);

    void Ctor(System::String* itemName) { m_ItemName = itemName; }
    ORVEL_EXPOSE_CONSTRUCTOR(System::String*);
};
} // namespace OrvelEngine
