#include "Tools/GameServerPeer/PeerCodec.h"

#include <memory>

#include <openssl/evp.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Game/Net/ProtocolTexts.h"
#include "Tools/GameServerPeer/PeerText.h"

namespace GameServerPeer
{
namespace
{
constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Base64Value(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

bool IsBase64WhiteSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

const EVP_CIPHER* CipherForKey(size_t keySize)
{
    switch (keySize)
    {
        case 16: return EVP_aes_128_ecb();
        case 24: return EVP_aes_192_ecb();
        case 32: return EVP_aes_256_ecb();
        default: return nullptr;
    }
}

struct CipherContextDeleter
{
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

std::optional<std::string> RunCipher(std::string_view input, std::string_view key, bool encrypt)
{
    const EVP_CIPHER* cipher = CipherForKey(key.size());
    if (cipher == nullptr || input.size() > static_cast<size_t>(INT32_MAX - 32))
        return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter> context(EVP_CIPHER_CTX_new());
    if (!context)
        return std::nullopt;
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    if (EVP_CipherInit_ex(context.get(), cipher, nullptr, keyBytes, nullptr, encrypt ? 1 : 0) != 1)
        return std::nullopt;
    std::string output(input.size() + 16, '\0');
    int written = 0;
    int finalWritten = 0;
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    if (EVP_CipherUpdate(context.get(), out, &written, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1)
        return std::nullopt;
    if (EVP_CipherFinal_ex(context.get(), out + written, &finalWritten) != 1)
        return std::nullopt;
    output.resize(static_cast<size_t>(written) + static_cast<size_t>(finalWritten));
    return output;
}
} // namespace

std::string CheckMessageKey(std::string_view key)
{
    if (key.empty())
        return "the message key is not set";
    if (key.size() != 16 && key.size() != 24 && key.size() != 32)
        return "the message key must be 16, 24 or 32 bytes of UTF-8 text, not " + std::to_string(key.size());
    if (!IsValidUtf8(key))
        return "the message key is not valid UTF-8 text";
    return {};
}

std::string EncodeBase64(std::string_view bytes)
{
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3)
    {
        const uint32_t group = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16 |
                               static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8 |
                               static_cast<unsigned char>(bytes[i + 2]);
        text += kBase64Alphabet[group >> 18 & 63];
        text += kBase64Alphabet[group >> 12 & 63];
        text += kBase64Alphabet[group >> 6 & 63];
        text += kBase64Alphabet[group & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0)
    {
        uint32_t group = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (rest == 2)
            group |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        text += kBase64Alphabet[group >> 18 & 63];
        text += kBase64Alphabet[group >> 12 & 63];
        text += rest == 2 ? kBase64Alphabet[group >> 6 & 63] : '=';
        text += '=';
    }
    return text;
}

std::optional<std::string> DecodeBase64(std::string_view text)
{
    std::string compact;
    compact.reserve(text.size());
    for (const char c : text)
    {
        const auto byte = static_cast<unsigned char>(c);
        if (byte > 127)
            return std::nullopt;
        if (!IsBase64WhiteSpace(byte))
            compact += c;
    }
    if (compact.size() % 4 != 0)
        return std::nullopt;
    size_t padding = 0;
    while (padding < 2 && padding < compact.size() && compact[compact.size() - 1 - padding] == '=')
        ++padding;
    std::string bytes;
    bytes.reserve(compact.size() / 4 * 3);
    const size_t dataChars = compact.size() - padding;
    uint32_t group = 0;
    for (size_t i = 0; i < compact.size(); ++i)
    {
        int value = 0;
        if (i < dataChars)
        {
            value = Base64Value(static_cast<unsigned char>(compact[i]));
            if (value < 0)
                return std::nullopt; // a stray "=" or a character outside the alphabet
        }
        group = group << 6 | static_cast<uint32_t>(value);
        if (i % 4 == 3)
        {
            bytes += static_cast<char>(group >> 16 & 0xFF);
            bytes += static_cast<char>(group >> 8 & 0xFF);
            bytes += static_cast<char>(group & 0xFF);
            group = 0;
        }
    }
    bytes.resize(bytes.size() - padding);
    return bytes;
}

std::optional<std::string> EncryptAesEcb(std::string_view plain, std::string_view key)
{
    return RunCipher(plain, key, true);
}

std::optional<std::string> DecryptAesEcb(std::string_view cipher, std::string_view key)
{
    if (cipher.empty() || cipher.size() % 16 != 0)
        return std::nullopt;
    return RunCipher(cipher, key, false);
}

std::optional<std::string> EncryptBody(std::string_view plain, std::string_view key)
{
    std::optional<std::string> cipher = EncryptAesEcb(plain, key);
    if (!cipher)
        return std::nullopt;
    return EncodeBase64(*cipher);
}

std::optional<std::string> DecryptBody(std::string_view body, std::string_view key)
{
    if (body.empty())
        return std::nullopt;
    std::optional<std::string> cipher = DecodeBase64(body);
    if (!cipher)
        return std::nullopt;
    return DecryptAesEcb(*cipher, key);
}

std::string FrameHeader(int32_t frameLength)
{
    const auto value = static_cast<uint32_t>(frameLength);
    std::string header(4, '\0');
    header[0] = static_cast<char>(value >> 24 & 0xFF);
    header[1] = static_cast<char>(value >> 16 & 0xFF);
    header[2] = static_cast<char>(value >> 8 & 0xFF);
    header[3] = static_cast<char>(value & 0xFF);
    return header;
}

std::string MakeFrame(std::string_view body)
{
    const int64_t length = static_cast<int64_t>(body.size()) + kFrameHeaderSize;
    std::string frame = FrameHeader(static_cast<int32_t>(length));
    frame.append(body);
    return frame;
}

FrameAssembler::Result FrameAssembler::Next(int64_t& frameLength, std::string& body)
{
    if (m_Buffer.size() < static_cast<size_t>(kFrameHeaderSize))
        return Result::kNeedMore;
    const auto* bytes = reinterpret_cast<const unsigned char*>(m_Buffer.data());
    const uint32_t raw = static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
                         static_cast<uint32_t>(bytes[2]) << 8 | bytes[3];
    frameLength = static_cast<int32_t>(raw);
    if (frameLength < kFrameHeaderSize || frameLength > m_MaxFrameLength)
        return Result::kBroken;
    if (static_cast<int64_t>(m_Buffer.size()) < frameLength)
        return Result::kNeedMore;
    body.assign(m_Buffer, static_cast<size_t>(kFrameHeaderSize), static_cast<size_t>(frameLength - kFrameHeaderSize));
    m_Buffer.erase(0, static_cast<size_t>(frameLength));
    return Result::kFrame;
}

std::string WriteMessageJson(std::string_view command, const rapidjson::Value& data)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key(ProtocolTexts::kCommandKey);
    writer.String(command.data(), static_cast<rapidjson::SizeType>(command.size()));
    writer.Key(ProtocolTexts::kDataKey);
    if (data.IsArray())
        data.Accept(writer);
    else
    {
        writer.StartArray();
        writer.EndArray();
    }
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

void AddDataElement(rapidjson::Document& data, const char* tag, rapidjson::Value value)
{
    auto& allocator = data.GetAllocator();
    rapidjson::Value element(rapidjson::kObjectType);
    element.AddMember(rapidjson::StringRef(tag), value, allocator);
    data.PushBack(element, allocator);
}

std::string ReadMessageJson(std::string_view json, ReceivedMessage& message)
{
    if (JsonNestingDepth(json) > kMaxJsonNesting)
        return "JSON nested deeper than " + std::to_string(kMaxJsonNesting) + " levels";
    rapidjson::Document document;
    document.Parse(json.data(), json.size());
    if (document.HasParseError())
        return "not JSON text";
    if (!document.IsObject())
        return "not a JSON object";
    // Members by name, not by iterator: comparing the library's member iterators is ambiguous in C++20.
    if (!document.HasMember(ProtocolTexts::kCommandKey))
        return "no command member";
    const rapidjson::Value& command = document[ProtocolTexts::kCommandKey];
    if (command.IsString())
        message.command.assign(command.GetString(), command.GetStringLength());
    else if (command.IsNumber())
        message.command = NumberText(command);
    else
        return "the command is neither a text nor a number";
    if (!document.HasMember(ProtocolTexts::kDataKey))
        return "no data member";
    const rapidjson::Value& data = document[ProtocolTexts::kDataKey];
    if (data.IsArray())
        message.data.CopyFrom(data, message.data.GetAllocator());
    else
        message.data.SetArray();
    return {};
}
} // namespace GameServerPeer
