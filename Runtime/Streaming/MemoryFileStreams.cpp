#include "Runtime/Streaming/MemoryFileStreams.h"

#include <stddef.h>

// The decoder's C types (its own UInt64 among them) are kept in a namespace, away from the engine's type
// names that batched builds put beside them; its functions keep their C names.
namespace lzma
{
#include <LzmaDec.h>
} // namespace lzma
using lzma::CLzmaDec;
using lzma::ELzmaFinishMode;
using lzma::ELzmaStatus;
using lzma::ISzAlloc;
using lzma::LzmaDec_Allocate;
using lzma::LzmaDec_DecodeToBuf;
using lzma::LzmaDec_Free;
using lzma::LzmaDec_Init;
using lzma::SizeT;
using lzma::SRes;

#include <algorithm>

#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Streaming/WebFileFormat.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"
#include "Runtime/Utilities/Log.h"

struct LzmaDecoder
{
    CLzmaDec state;
};

ContainerLimits& GetContainerLimits()
{
    static ContainerLimits limits;
    return limits;
}

namespace
{
const size_t kDictionaryBlockSize = 8u * 1024 * 1024;
const size_t kLzmaHeaderSize = 13;

// One dictionary block for the whole process: one download at a time never reallocates it.
Mutex& DictionaryMutex()
{
    static Mutex mutex;
    return mutex;
}
void* s_DictionaryBlock = nullptr;
bool s_DictionaryInUse = false;

void* DecoderAlloc(void*, size_t size)
{
    if (size == kDictionaryBlockSize)
    {
        Mutex::AutoLock lock(DictionaryMutex());
        if (!s_DictionaryInUse)
        {
            if (s_DictionaryBlock == nullptr)
                s_DictionaryBlock = ORVEL_MALLOC_NULL(kMemFile, kDictionaryBlockSize);
            if (s_DictionaryBlock != nullptr)
            {
                s_DictionaryInUse = true;
                return s_DictionaryBlock;
            }
        }
    }
    return ORVEL_MALLOC_NULL(kMemFile, size);
}

void DecoderFree(void*, void* address)
{
    if (address == nullptr)
        return;
    {
        Mutex::AutoLock lock(DictionaryMutex());
        if (address == s_DictionaryBlock)
        {
            s_DictionaryInUse = false;
            return;
        }
    }
    ORVEL_FREE(kMemFile, address);
}

ISzAlloc s_DecoderAllocator = {&DecoderAlloc, &DecoderFree};

void ReleaseDictionaryBlock()
{
    Mutex::AutoLock lock(DictionaryMutex());
    if (!s_DictionaryInUse)
    {
        ORVEL_FREE(kMemFile, s_DictionaryBlock);
        s_DictionaryBlock = nullptr;
    }
}
ORVEL_RUNTIME_INITIALIZE_AND_CLEANUP(nullptr, ReleaseDictionaryBlock, 0);

uint32_t ReadLittleEndian32(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

std::string LzmaHeaderError(int result, const uint8_t* props)
{
    return Format("Invalid Orvel Web File (Couldn't Decode LZMA Header, Error %d, props: %02x%02x%02x%02x%02x)", result,
                  props[0], props[1], props[2], props[3], props[4]);
}

// Files enter the list of a memory stream only once all their bytes are there.
void AddCompleteFile(std::vector<WebFileEntry>& files, uint64_t produced, uint8_t** blocks, const std::string& name,
                     uint64_t start, uint64_t end)
{
    if (produced >= end)
        files.push_back(WebFileEntry{name, end, blocks, start});
}

const ContentBlocks* BlocksOf(const FileStream& stream)
{
    if (stream.GetKind() == FileStream::kCompressedMemory)
        return &static_cast<const CompressedFileStreamMemory&>(stream).GetBlocks();
    if (stream.GetKind() == FileStream::kUncompressedMemory)
        return &static_cast<const UncompressedFileStream&>(stream).GetBlocks();
    return nullptr;
}
} // namespace

std::string FileStream::GetError() const
{
    Mutex::AutoLock lock(m_ErrorLock);
    return m_Error;
}

void FileStream::SetError(const std::string& text)
{
    Mutex::AutoLock lock(m_ErrorLock);
    m_Error = text;
    m_Failed.store(!text.empty(), std::memory_order_release);
}

bool IsDictionaryBlockAllocated()
{
    Mutex::AutoLock lock(DictionaryMutex());
    return s_DictionaryBlock != nullptr;
}

bool IsDictionaryBlockInUse()
{
    Mutex::AutoLock lock(DictionaryMutex());
    return s_DictionaryInUse;
}

CompressedFileStream::CompressedFileStream() = default;

CompressedFileStream::~CompressedFileStream() { ReleaseDecoder(); }

void CompressedFileStream::ReleaseDecoder()
{
    ORVEL_FREE(kMemFile, m_Output);
    m_Output = nullptr;
    if (m_Decoder != nullptr)
    {
        LzmaDec_Free(&m_Decoder->state, &s_DecoderAllocator);
        ORVEL_DELETE(m_Decoder, kMemFile);
        m_Decoder = nullptr;
    }
    m_DecoderReady = false;
}

bool CompressedFileStream::ReadLzmaHeader(const uint8_t* bytes, size_t length)
{
    if (length < kLzmaHeaderSize)
    {
        SetError(Format("Invalid Orvel Web File (LZMA header to short, got %d, needed %d).", static_cast<int>(length),
                        static_cast<int>(kLzmaHeaderSize)));
        return false;
    }
    // The 13 bytes choose the dictionary and the content size: both are checked before anything is allocated.
    const ContainerLimits& limits = GetContainerLimits();
    const uint64_t totalSize = ReadLittleEndian32(bytes + 5);
    if (ReadLittleEndian32(bytes + 1) > limits.maxDictionaryBytes || totalSize > limits.maxContentBytes)
    {
        SetError(LzmaHeaderError(SZ_ERROR_MEM, bytes));
        return false;
    }
    m_Decoder = ORVEL_NEW(LzmaDecoder, kMemFile)();
    LzmaDec_Construct(&m_Decoder->state);
    const SRes result = LzmaDec_Allocate(&m_Decoder->state, bytes, LZMA_PROPS_SIZE, &s_DecoderAllocator);
    if (result != SZ_OK)
    {
        ORVEL_DELETE(m_Decoder, kMemFile);
        m_Decoder = nullptr;
        SetError(LzmaHeaderError(result, bytes));
        return false;
    }
    LzmaDec_Init(&m_Decoder->state);
    m_TotalSize = totalSize;
    m_Produced.store(0, std::memory_order_release);
    m_Output = static_cast<uint8_t*>(ORVEL_MALLOC_NULL(kMemFile, kDecompressOutputSize));
    if (m_Output == nullptr)
    {
        // Without it the next piece would be taken for a header: the stream fails instead.
        ReleaseDecoder();
        SetError("Invalid Orvel Web File (Decompression Failure).");
        return false;
    }
    m_DecoderReady = true;
    return true;
}

void CompressedFileStream::ProcessData(const uint8_t* bytes, size_t length)
{
    if (HasFailed())
        return;
    if (!m_DecoderReady)
    {
        if (!ReadLzmaHeader(bytes, length))
            return;
        bytes += kLzmaHeaderSize;
        length -= kLzmaHeaderSize;
    }
    for (;;)
    {
        const uint64_t remaining = m_TotalSize - GetProducedSize();
        SizeT outputSize = kDecompressOutputSize;
        ELzmaFinishMode mode = lzma::LZMA_FINISH_ANY;
        if (remaining < kDecompressOutputSize)
        {
            outputSize = static_cast<SizeT>(remaining);
            mode = lzma::LZMA_FINISH_END;
        }
        SizeT consumed = length;
        ELzmaStatus status;
        if (LzmaDec_DecodeToBuf(&m_Decoder->state, m_Output, &outputSize, bytes, &consumed, mode, &status) != SZ_OK)
        {
            SetError("Invalid Orvel Web File (Decompression Failure).");
            return;
        }
        if (outputSize == 0)
            return;
        StoreDecompressed(outputSize);
        if (HasFailed())
            return;
        m_Produced.fetch_add(outputSize, std::memory_order_acq_rel);
        bytes += consumed;
        length -= consumed;
    }
}

void CompressedFileStreamMemory::AddFile(const std::string& name, uint64_t start, uint64_t end)
{
    AddCompleteFile(m_Files, GetProducedSize(), m_Blocks.GetTable(), name, start, end);
}

void CompressedFileStreamMemory::StoreDecompressed(size_t count)
{
    std::string error;
    if (!m_Blocks.Create(GetTotalSize()) || !m_Blocks.Write(GetProducedSize(), GetOutputBuffer(), count, error))
        SetError(error.empty() ? "Could not allocate small decompress buffer block (size 102400)" : error);
}

void CompressedFileStreamMemory::Finish()
{
    RefreshDirectory(*this, true);
    CheckCrc(*this);
    ReleaseDecoder();
}

void UncompressedFileStream::AddFile(const std::string& name, uint64_t start, uint64_t end)
{
    // Bytes fed beyond the total were dropped: they never complete a file.
    AddCompleteFile(m_Files, std::min(GetProducedSize(), m_TotalSize), m_Blocks.GetTable(), name, start, end);
}

void UncompressedFileStream::ProcessData(const uint8_t* bytes, size_t length)
{
    if (HasFailed())
        return;
    if (!m_Blocks.Create(m_TotalSize))
    {
        SetError("Could not allocate small decompress buffer block (size 102400)");
        return;
    }
    const uint64_t before = GetProducedSize();
    const uint64_t after = before + length;
    if (after > m_TotalSize)
    {
        AddProduced(length);
        LogMessage(Format("Processing more than expected, %d < %d", static_cast<int>(after), static_cast<int>(m_TotalSize))
                       .c_str(),
                   0, "", 0, LogModeError);
        return;
    }
    std::string error;
    if (!m_Blocks.Write(before, bytes, length, error))
    {
        SetError(error);
        return;
    }
    AddProduced(length);
}

void UncompressedFileStream::Finish()
{
    RefreshDirectory(*this, true);
    CheckCrc(*this);
}

bool RefreshDirectory(FileStream& stream, bool final)
{
    const ContentBlocks* blocks = BlocksOf(stream);
    if (blocks == nullptr || blocks->GetTable() == nullptr || blocks->GetTable()[0] == nullptr)
        return true;
    // A provisional failure leaves the error text as it was; the worker may be setting one meanwhile.
    const uint64_t length = std::min<uint64_t>(stream.GetProducedSize(), kContentBlockSize);
    return ReadWebFileDirectory(stream, blocks->GetTable()[0], static_cast<size_t>(length), final);
}

void CheckCrc(FileStream& stream)
{
    const ContentBlocks* blocks = BlocksOf(stream);
    if (stream.GetExpectedCrc() == 0 || blocks == nullptr)
        return;
    uint32_t crc = 0xFFFFFFFFu;
    {
        Mutex::AutoLock lock(stream.GetLock());
        for (const WebFileEntry& file : stream.GetFiles())
            crc = blocks->Crc(crc, file.start, file.end);
    }
    crc = ~crc;
    if (crc != stream.GetExpectedCrc())
        stream.SetError(Format("CRC Mismatch. Provided %x, calculated %x from downloaded data. Will not load AssetBundle",
                               stream.GetExpectedCrc(), crc));
}
