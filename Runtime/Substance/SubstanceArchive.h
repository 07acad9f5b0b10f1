#pragma once
// The asset holding a packed package: its bytes, the linked data of materials that share it (by prototype
// name), and the marks of the packing run in progress. Its class callbacks create and destroy the
// procedural-texture system.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Runtime/Objects/NamedObject.h"

class SubstanceArchive : public NamedObject
{
    REGISTER_DERIVED_CLASS(SubstanceArchive, NamedObject, 184)
    DECLARE_OBJECT_SERIALIZE()
public:
    struct LinkedBlock
    {
        void* data = nullptr;
        size_t byteCount = 0;
    };

    SubstanceArchive(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    ~SubstanceArchive() override;

    const uint8_t* GetPackageData() const { return m_PackageData.data(); }
    uint32_t GetPackageSize() const { return static_cast<uint32_t>(m_PackageData.size()); }
    void SetPackageData(const std::vector<uint8_t>& bytes) { m_PackageData = bytes; }
    bool HasLinkedData(const std::string& prototypeName) const { return m_LinkedData.count(prototypeName) != 0; }
    const LinkedBlock& GetLinkedData(const std::string& prototypeName) const { return m_LinkedData.at(prototypeName); }
    bool SaveLinkedData(const std::string& prototypeName, const void* data, size_t byteCount);
    size_t GetLinkedDataCount() const { return m_LinkedData.size(); }

    // Packing marks of the run in progress.
    bool m_Pushed = false;
    std::set<std::string> m_PushedPrototypes;

private:
    std::vector<uint8_t> m_PackageData;
    std::map<std::string, LinkedBlock> m_LinkedData;
};

template <class TransferFunction>
void SubstanceArchive::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_PackageData, "m_PackageData");
    transfer.Align();
    transfer.Align();
}
