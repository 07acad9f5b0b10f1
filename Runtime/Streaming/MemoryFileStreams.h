#pragma once
// The container streams that keep their content in memory, and the decoder-driving base that the disk-caching
// compressed stream shares.
#include "Runtime/Streaming/ContentBlocks.h"
#include "Runtime/Streaming/FileStream.h"

struct LzmaDecoder;

class CompressedFileStream : public FileStream
{
public:
    CompressedFileStream();
    ~CompressedFileStream() override;

    void ProcessData(const uint8_t* bytes, size_t length) override;
    uint64_t GetTotalSize() const override { return m_TotalSize; }
    uint64_t GetProducedSize() const override { return m_Produced.load(std::memory_order_acquire); }
    // Takes the first count bytes of the output buffer as the next content bytes.
    virtual void StoreDecompressed(size_t count) = 0;

protected:
    const uint8_t* GetOutputBuffer() const { return m_Output; }
    // Frees the output buffer and the decoder (with its dictionary).
    void ReleaseDecoder();

private:
    bool ReadLzmaHeader(const uint8_t* bytes, size_t length);

    bool m_DecoderReady = false;
    LzmaDecoder* m_Decoder = nullptr;
    uint64_t m_TotalSize = 0;
    std::atomic<uint64_t> m_Produced{0};
    uint8_t* m_Output = nullptr;
};

class CompressedFileStreamMemory : public CompressedFileStream
{
public:
    void AddFile(const std::string& name, uint64_t start, uint64_t end) override;
    void Finish() override;
    void Abort() override { ReleaseDecoder(); }
    int GetKind() const override { return kCompressedMemory; }
    void StoreDecompressed(size_t count) override;

    const ContentBlocks& GetBlocks() const { return m_Blocks; }

private:
    ContentBlocks m_Blocks;
};

class UncompressedFileStream : public FileStream
{
public:
    void AddFile(const std::string& name, uint64_t start, uint64_t end) override;
    void Finish() override;
    void Abort() override {}
    void ProcessData(const uint8_t* bytes, size_t length) override;
    int GetKind() const override { return kUncompressedMemory; }
    uint64_t GetTotalSize() const override { return m_TotalSize; }
    uint64_t GetProducedSize() const override { return m_Produced.load(std::memory_order_acquire); }
    void SetTotalSize(uint64_t size) { m_TotalSize = size; }

    const ContentBlocks& GetBlocks() const { return m_Blocks; }

protected:
    void AddProduced(uint64_t count) { m_Produced.fetch_add(count, std::memory_order_acq_rel); }

private:
    uint64_t m_TotalSize = 0;
    std::atomic<uint64_t> m_Produced{0};
    ContentBlocks m_Blocks;
};

// Memory streams only: parses the directory again from the first block. Without content yet it answers true.
// A provisional (not final) failure leaves an empty error text empty.
bool RefreshDirectory(FileStream& stream, bool final);
// With an expected CRC, computes it over the listed files and sets the mismatch text when they differ.
void CheckCrc(FileStream& stream);

// The process-wide 8 MiB dictionary block the decoders share: whether it exists and is taken now.
bool IsDictionaryBlockAllocated();
bool IsDictionaryBlockInUse();
