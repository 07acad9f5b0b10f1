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

class AnimationBindingRegistry
{
public:
    static constexpr int32_t kCustomBindingTypeCount = 25;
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

private:
    std::vector<Registration> m_Registrations;
    IAnimationBinding* m_CustomBindings[kCustomBindingTypeCount] = {};
};

AnimationBindingRegistry& GetAnimationBindingRegistry();
void RegisterAnimationBinding(AnimationBindingRegistry& registry, int32_t classID, int32_t bindingType,
                              IAnimationBinding* binding);
// The name hash of a property name or path, as clips hash their paths and attributes.
uint32_t AnimationNameHash(const char* name);
