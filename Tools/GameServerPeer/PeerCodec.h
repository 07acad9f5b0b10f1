#pragma once
// The peer's own codec of the game server protocol: frames (a 4-byte big-endian length that counts
// itself, then the body), bodies (Base64 of AES-ECB with PKCS#7 padding under the message key) and
// the JSON text of a message (a command and an array of one-member type-tagged elements).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <rapidjson/document.h>

namespace GameServerPeer
{
inline constexpr int64_t kFrameHeaderSize = 4;
inline constexpr int64_t kDefaultMaxFrameLength = 1024 * 1024;

// The message key must be valid UTF-8 text of 16, 24 or 32 bytes (the AES key sizes). Gives an
// empty text when the key is usable, else the reason (never the key itself).
std::string CheckMessageKey(std::string_view key);

// Standard alphabet with "=" padding, no line breaks.
std::string EncodeBase64(std::string_view bytes);
// Decodes by the rules of the client's class library: white space (space, tab, CR, LF) is skipped,
// the rest must be a whole number of 4-character groups of the standard alphabet, with at most two
// "=" at the very end. Any byte above 127 or other character fails.
std::optional<std::string> DecodeBase64(std::string_view text);

// AES in ECB mode with PKCS#7 padding; the key is 16, 24 or 32 bytes. Decryption fails on a wrong
// length or wrong padding.
std::optional<std::string> EncryptAesEcb(std::string_view plain, std::string_view key);
std::optional<std::string> DecryptAesEcb(std::string_view cipher, std::string_view key);

// A frame body: Base64 of the encrypted plaintext, and back.
std::optional<std::string> EncryptBody(std::string_view plain, std::string_view key);
std::optional<std::string> DecryptBody(std::string_view body, std::string_view key);

// The 4-byte big-endian header for a frame length (which counts the header itself).
std::string FrameHeader(int32_t frameLength);
// Header and body of one frame. The body must leave the frame length within 32 bits.
std::string MakeFrame(std::string_view body);

// Reassembles frames from the bytes of a stream. Every announced length is checked against the
// header size and the maximum before anything waits for it.
class FrameAssembler
{
public:
    enum class Result
    {
        kNeedMore, // no complete frame yet
        kFrame,    // one frame taken off the front
        kBroken,   // the announced length is below 4 or above the maximum: the stream is unusable
    };

    explicit FrameAssembler(int64_t maxFrameLength) : m_MaxFrameLength(maxFrameLength) {}

    void Append(const char* bytes, size_t count) { m_Buffer.append(bytes, count); }
    // Takes the next complete frame: its announced length and its body.
    Result Next(int64_t& frameLength, std::string& body);
    size_t Buffered() const { return m_Buffer.size(); }

private:
    int64_t m_MaxFrameLength;
    std::string m_Buffer;
};

// The JSON text of a message: {"<command key>":"<command>","<data key>":[elements]}.
std::string WriteMessageJson(std::string_view command, const rapidjson::Value& data);

// Appends the one-member element {"TAG": value} to a data array. The tag must outlive the
// document (the protocol texts do).
void AddDataElement(rapidjson::Document& data, const char* tag, rapidjson::Value value);

// A message read back from its JSON text. The data member is kept as the raw JSON value; a data
// member that is not an array is read as an empty array. A number command reads as its text.
struct ReceivedMessage
{
    std::string command;
    rapidjson::Document data;
};
// Empty text on success, else why the text is not a message.
std::string ReadMessageJson(std::string_view json, ReceivedMessage& message);
} // namespace GameServerPeer
