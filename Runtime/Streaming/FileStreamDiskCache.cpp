#include "Runtime/Streaming/FileStreamDiskCache.h"

#include <algorithm>

#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Streaming/DiskCacheWriter.h"
#include "Runtime/Streaming/WebFileFormat.h"

CompressedFileStreamDiskCache::CompressedFileStreamDiskCache(const std::string& url, int32_t version)
    : m_Writer(std::make_unique<DiskCacheWriter>(url, version))
{
}

CompressedFileStreamDiskCache::~CompressedFileStreamDiskCache() = default;

const std::string& CompressedFileStreamDiskCache::GetTemporaryFolder() const { return m_Writer->GetTemporaryFolder(); }

void CompressedFileStreamDiskCache::AddFile(const std::string& name, uint64_t start, uint64_t end)
{
    m_Files.push_back(WebFileEntry{name, end, nullptr, start});
}

void CompressedFileStreamDiskCache::StoreDecompressed(size_t count)
{
    const uint64_t p = GetProducedSize();
    if (m_FirstPiece)
    {
        m_FirstPiece = false;
        if (!m_Writer->CheckRoom(*this, GetTotalSize()))
            return;
        ReadWebFileDirectory(*this, GetOutputBuffer(), count);
    }
    const uint64_t k = std::min<uint64_t>(count, GetTotalSize() - p);
    m_Writer->WritePiece(*this, p, GetOutputBuffer(), k);
}

void CompressedFileStreamDiskCache::Finish()
{
    m_Writer->Commit(*this, GetProducedSize());
    ReleaseDecoder();
}

void CompressedFileStreamDiskCache::Abort()
{
    m_Writer->RemoveCachedCopy(*this);
    ReleaseDecoder();
}

UncompressedFileStreamDiskCache::UncompressedFileStreamDiskCache(const std::string& url, int32_t version)
    : m_Writer(std::make_unique<DiskCacheWriter>(url, version))
{
}

UncompressedFileStreamDiskCache::~UncompressedFileStreamDiskCache() { ORVEL_FREE(kMemFile, m_Staging); }

const std::string& UncompressedFileStreamDiskCache::GetTemporaryFolder() const { return m_Writer->GetTemporaryFolder(); }

void UncompressedFileStreamDiskCache::AddFile(const std::string& name, uint64_t start, uint64_t end)
{
    m_Files.push_back(WebFileEntry{name, end, nullptr, start});
}

void UncompressedFileStreamDiskCache::ProcessData(const uint8_t* bytes, size_t length)
{
    if (m_Staging == nullptr)
        m_Staging = static_cast<uint8_t*>(ORVEL_MALLOC(kMemFile, kDecompressOutputSize));
    if (length == 0 || GetProducedSize() > GetTotalSize())
        return;
    while (length != 0 && !HasFailed())
    {
        const size_t piece = std::min<size_t>(length, kDecompressOutputSize);
        std::copy(bytes, bytes + piece, m_Staging);
        const uint64_t p = GetProducedSize();
        if (!m_DirectoryRead)
        {
            if (ReadWebFileDirectory(*this, m_Staging, piece, false))
            {
                if (!m_Writer->CheckRoom(*this, GetTotalSize()))
                    return;
                m_DirectoryRead = true;
            }
        }
        // Bytes past the announced total are counted (the length check fails later) but never written.
        const uint64_t writable = p < GetTotalSize() ? std::min<uint64_t>(piece, GetTotalSize() - p) : 0;
        m_Writer->WritePiece(*this, p, m_Staging, writable);
        AddProduced(piece);
        bytes += piece;
        length -= piece;
    }
}

void UncompressedFileStreamDiskCache::Finish()
{
    if (!m_DirectoryRead && !HasFailed())
        SetError(kWebFileBadDirectoryText);
    m_Writer->Commit(*this, std::min(GetProducedSize(), GetTotalSize()));
}

void UncompressedFileStreamDiskCache::Abort() { m_Writer->RemoveCachedCopy(*this); }
