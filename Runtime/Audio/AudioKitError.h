#pragma once
// The last error the audio layer answered the audio manager, and the texts of the layer's result codes.
// Sounds are made on the main thread, the loading thread and the mixer thread alike, so the record is
// written from any of them: it is one atomic code, and its text is the code's fixed text.
#include <atomic>
#include <cstdint>
#include <string>

// The text for a layer result code: the layer's own for 0 to 95, "Unknown error." for any other.
const char* KitErrorText(int32_t code);

class AudioKitErrorRecord
{
public:
    void Record(int32_t code) { m_Code.store(code, std::memory_order_relaxed); }
    // 0 while nothing failed.
    int32_t GetCode() const { return m_Code.load(std::memory_order_relaxed); }
    // The text of the last code, empty while nothing failed.
    std::string GetText() const;

private:
    std::atomic<int32_t> m_Code{0};
};
