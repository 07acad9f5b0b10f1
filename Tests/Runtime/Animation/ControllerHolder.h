#pragma once
// Stands in for the controller asset while none exists: its chained allocator, its controller constant and
// the stored size hint, read and written as the asset stores them.
#include <new>

#include "Runtime/Animation/Torsade/BlobRootTransfer.h"
#include "Runtime/Animation/Torsade/ControllerConstant.h"

namespace animtest
{
struct ControllerHolder
{
    Torsade::memory::ChainedAllocator allocator{4096};
    Torsade::ControllerConstant* constant = nullptr;
    uint32_t m_ControllerSize = 0;

    static const char* GetTypeString() { return "ControllerHolder"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_ControllerSize, "m_ControllerSize");
        Torsade::TransferBlobRoot(transfer, allocator, constant, m_ControllerSize, "m_Controller",
                                  [](Torsade::memory::Allocator& blob) -> Torsade::ControllerConstant* {
                                      void* storage = blob.Allocate(sizeof(Torsade::ControllerConstant), 8);
                                      return storage != nullptr ? new (storage) Torsade::ControllerConstant() : nullptr;
                                  });
    }
};
} // namespace animtest
