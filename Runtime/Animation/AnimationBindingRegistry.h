#pragma once
// The registry of custom animation property bindings: subsystems whose components animation writes
// through their own code (rather than a plain field) register a binding per binding type at start-up.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class Object;

// A stored reference to an asset held as its instance ID, under the reference type the stored form names.
template <const char* (*TypeString)()>
struct StoredObjectReference
{
    int32_t instanceID = 0;
    int32_t GetInstanceID() const { return instanceID; }
    void SetInstanceID(int32_t id) { instanceID = id; }
    static const char* GetTypeString() { return TypeString(); }
    static constexpr size_t kMinimumSerializedSize = 8;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.TransferPPtr(*this);
    }
};
inline const char* ObjectReferenceTypeString() { return "PPtr<Object>"; }
inline const char* ScriptReferenceTypeString() { return "PPtr<MonoScript>"; }

// An animated property as a clip describes it: hashed path and attribute (CRC-32 of the names).
struct GenericBinding
{
    uint32_t path = 0;
    uint32_t attribute = 0;
    int32_t script = 0;  // instance ID of a script asset
    uint16_t classID = 0;
    uint8_t customType = 0;
    uint8_t isPPtrCurve = 0;

    static const char* GetTypeString() { return "GenericBinding"; }
    static constexpr size_t kMinimumSerializedSize = 20;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(path, "path");
        transfer.Transfer(attribute, "attribute");
        StoredObjectReference<&ObjectReferenceTypeString> field{script};
        transfer.Transfer(field, "script");
        script = field.instanceID;
        transfer.Transfer(classID, "classID");
        transfer.Transfer(customType, "customType");
        transfer.Transfer(isPPtrCurve, "isPPtrCurve");
    }
};

class IAnimationBinding;

// Where one curve writes.
struct CurveTarget
{
    enum Kind : int32_t
    {
        kUnbound = 0,
        kFloatField = 5,
        kBoolField = 6,
        kGameObjectActive = 7,
        kObjectReferenceField = 9,
        kFirstCustomBinding = 20,
    };
    void* address = nullptr;
    int32_t kind = kUnbound;
    IAnimationBinding* binding = nullptr;
    Object* target = nullptr;
    int32_t referencedClassID = -1;  // kind 9: what the field may hold
};

// Value class IDs a binding answers.
enum : int32_t
{
    kAnimationValueBool = 100001,
    kAnimationValueFloat = 100002,
};

class IAnimationBinding
{
public:
    virtual float GetFloatValue(const CurveTarget& target) const = 0;
    virtual void SetFloatValue(const CurveTarget& target, float value) const = 0;
    virtual void SetPPtrValue(const CurveTarget& target, int32_t instanceID) const = 0;
    virtual int32_t GetPPtrValue(const CurveTarget& target) const = 0;
    // An attribute name to a binding; false when the binding has no such attribute.
    virtual bool ParseAttribute(const std::string& attribute, GenericBinding& binding) const;
    // Fills the target for the object and answers the value class ID, or -1 when it does not bind.
    virtual int32_t BindValue(Object& object, const GenericBinding& binding, CurveTarget& target) const = 0;
    virtual std::string AttributeToSerializedPath(const GenericBinding& binding) const;
    virtual bool SerializedPathToAttribute(const std::string& path, GenericBinding& binding) const;

protected:
    ~IAnimationBinding() = default;  // bindings are owned by the subsystem that registers them
};

namespace Orvel
{
class Transform;
class GameObject;
} // namespace Orvel

// The bindable fields of one class (or script class): per field its attribute hash (CRC-32 of the field
// names joined by "."), its byte offset from the object's (or script instance's) start, its kind (5 float,
// 6 bool, 9 object reference) and, for an object reference, the referenced class ID. Sorted by hash.
struct BindableFieldEntry
{
    uint32_t hash;
    int32_t offset;
    int32_t kind;
    int32_t classID;
};
struct BindableFieldTable
{
    const void* scriptClass;  // null for a built-in class
    int32_t classID;
    uint32_t count;
    BindableFieldEntry* Entries() { return reinterpret_cast<BindableFieldEntry*>(this + 1); }
    const BindableFieldEntry* Entries() const { return reinterpret_cast<const BindableFieldEntry*>(this + 1); }
};

// The script side of binding, filled by the scripting module: the script behaviour of a game object that
// runs a script asset, its instance and class, and the fields of a class.
struct AnimationScriptBindingSlots
{
    // The behaviour running the script asset (a script, class 115) on the game object, or null.
    Object* (*findScriptBehaviour)(Orvel::GameObject& gameObject, Object& script) = nullptr;
    // The behaviour's script instance and its class; null when it has none.
    void* (*getScriptInstance)(Object& behaviour) = nullptr;
    const void* (*getScriptClass)(Object& behaviour) = nullptr;
    // The byte size of an instance of the class.
    size_t (*getInstanceSize)(const void* scriptClass) = nullptr;
    // A direct field of the class by name whose type is an engine class: its offset and that class ID.
    bool (*findObjectField)(const void* scriptClass, const char* name, int32_t& offset, int32_t& classID) = nullptr;
    // The instance ID of the engine object whose wrapper a field holds (0 for none).
    int32_t (*getFieldObject)(void* field) = nullptr;
    // Stores the wrapper of the object into the field when it derives from the class ID, else null; whether
    // the field changed.
    bool (*setFieldObject)(void* field, int32_t instanceID, int32_t classID) = nullptr;
};
AnimationScriptBindingSlots& GetAnimationScriptBindingSlots();

class AnimationBindingRegistry
{
public:
    static constexpr int32_t kCustomBindingTypeCount = 25;
    static constexpr int32_t kClassTableCount = 236;
    struct Registration
    {
        int32_t classID;
        int32_t bindingType;
    };

    void Register(int32_t classID, int32_t bindingType, IAnimationBinding* binding);
    // Forgets the binding of that type (its owner frees it).
    void Unregister(int32_t bindingType);
    // The binding of that type, or null (also for a type outside the table).
    IAnimationBinding* GetCustomBinding(int32_t bindingType) const;
    const std::vector<Registration>& GetRegistrations() const { return m_Registrations; }

    // Fills the target of a float (or bool) curve on the game object of the transform; the value class ID
    // (100002 float, 100001 bool) or -1.
    int32_t BindFloatCurve(const GenericBinding& binding, Orvel::Transform& transform, CurveTarget& target);
    // The same for an object-reference curve: the referenced class ID or -1.
    int32_t BindPPtrCurve(const GenericBinding& binding, Orvel::Transform& transform, CurveTarget& target);

    // The field table of a built-in class (by the component's own class) or of a script class, when built.
    const BindableFieldTable* FindClassFieldTable(int32_t classID) const;
    size_t GetScriptFieldTableCount() const { return m_ScriptTables.size(); }
    void ClearScriptFieldTables();
    void FreeFieldTables();

private:
    int32_t BindCustom(const GenericBinding& binding, Orvel::GameObject& gameObject, CurveTarget& target);
    int32_t BindScriptField(const GenericBinding& binding, Orvel::GameObject& gameObject, bool objectCurve,
                            CurveTarget& target);
    int32_t BindComponentField(const GenericBinding& binding, Orvel::GameObject& gameObject, CurveTarget& target);

    std::vector<Registration> m_Registrations;
    IAnimationBinding* m_CustomBindings[kCustomBindingTypeCount] = {};
    BindableFieldTable* m_ClassTables[kClassTableCount] = {};
    std::vector<BindableFieldTable*> m_ScriptTables;
    uint32_t m_IsActiveHash = 0;
    friend void CreateAnimationBindingRegistry();
};

// The engine's start-up and shutdown steps of the registry.
void CreateAnimationBindingRegistry();
void DestroyAnimationBindingRegistry();
AnimationBindingRegistry& GetAnimationBindingRegistry();
void RegisterAnimationBinding(AnimationBindingRegistry& registry, int32_t classID, int32_t bindingType,
                              IAnimationBinding* binding);
// Drops the script classes' field tables (scripts may have been reloaded); the built-in ones stay.
void ClearScriptFieldTables();

class TypeTree;
// The kind a field binds as: 5 for "float", 6 for "bool" or a "UInt8" flagged 0x100, 0 for anything else or a
// field flagged 0x800000 (not animated).
int32_t ClassifyBindableField(const TypeTree& node);
// A field table of the object's fields from its type tree, with the script instance and class for a script.
BindableFieldTable* BuildBindableFieldTable(int32_t classID, void* scriptInstance, const void* scriptClass,
                                            Object& object);
// Binary search for the attribute; fills the target from base and answers the value class ID, or clears it
// and answers -1 (also for a kind that does not fit the curve).
int32_t BindFromFieldTable(const BindableFieldTable& table, const GenericBinding& binding, Object& targetObject,
                           void* base, CurveTarget& target);

float GetCurveTargetFloatValue(const CurveTarget& target);
// Whether the target needs a change notification.
bool SetCurveTargetFloatValue(const CurveTarget& target, float value);
int32_t GetCurveTargetPPtrValue(const CurveTarget& target);
bool SetCurveTargetPPtrValue(const CurveTarget& target, int32_t instanceID);
// Tells an object that animation wrote into it (FinishLoad with mode 16).
void NotifyAnimatedObjectChanged(Object& object);

// The name hash of a property name or path, as clips hash their paths and attributes.
uint32_t AnimationNameHash(const char* name);
