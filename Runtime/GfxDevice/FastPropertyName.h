#pragma once
// Shader properties are addressed by small integer ids. A process-wide interning table turns a name into its
// id once; built-in device parameters get ids that encode their slot in the device's built-in tables.
#include <cstdint>
#include <string>

namespace Vitrail
{
struct FastPropertyName
{
    int32_t index = -1;

    FastPropertyName() = default;
    explicit FastPropertyName(const char* name) { Init(name); }

    // Sets this id to the name's id, interning the name when new (-1 for a null name).
    void Init(const char* name);
    // The name of this id; "<noninit>" when unset or unknown. Never freed by the caller.
    const char* GetName() const;
    // Sets this id to the interned name whose 28-bit hash is given (the last in name order), else -1.
    void InitFromHash(uint32_t hash);

    bool IsValid() const { return index != -1; }
    // Built-in parameters carry their kind in the top two bits.
    bool IsBuiltin() const { return index != -1 && uint32_t(index) > 0x3FFFFFFFu; }
    bool IsBuiltinVector() const { return (uint32_t(index) & 0xC0000000u) == 0x40000000u; }
    bool IsBuiltinMatrix() const { return (uint32_t(index) & 0xC0000000u) == 0x80000000u; }
    bool IsBuiltinTexture() const { return index != -1 && (uint32_t(index) & 0xC0000000u) == 0xC0000000u; }
    int BuiltinIndex() const { return int(uint32_t(index) & 0x3FFFFFFFu); }

    bool operator==(const FastPropertyName& other) const { return index == other.index; }
    bool operator!=(const FastPropertyName& other) const { return index != other.index; }
    bool operator<(const FastPropertyName& other) const { return index < other.index; }

    // Stored as the name ("name", a string); the id itself is never stored. Reading interns the name read,
    // so an unset id written as "<noninit>" reads back as an ordinary name of that text.
    static const char* GetTypeString() { return "FastPropertyName"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        std::string name;
        if (transfer.IsWriting())
            name = GetName();
        transfer.Transfer(name, "name");
        if (transfer.IsReading())
            Init(name.c_str());
    }

    // The CRC-32 of the name's bytes, masked to 28 bits (animation bindings keep only this hash).
    static uint32_t HashName(const char* name);
    // Frees the table and the built-in name tables; ordinary ids handed out later are higher than before.
    static void Cleanup();
};
} // namespace Vitrail
