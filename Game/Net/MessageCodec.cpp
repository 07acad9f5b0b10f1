// The frame body codec: JSON text, UTF-8, AES, Base64, and back.
#include "Game/Net/MessageCodec.h"

#include <memory>
#include <mutex>
#include <string_view>

#include "Game/Net/DeploymentSettings.h"
#include "Game/Net/JsonCodec.h"
#include "Game/Net/NativeBridge.h"
#include "Platform/Bcl/Convert.h"
#include "Platform/Bcl/Security/Cryptography.h"
#include "Platform/Managed/Exception.h"
#include "Platform/Managed/Runtime.h"

ORVEL_DEFINE_CLASS(MessageCodec, System::Object, "Assembly-CSharp.dll", "", "MessageCodec")
{
}

namespace
{
using managed::Ref;

// The key bytes: set once at first use (again by LoadMessageKey); empty when unusable. The
// mutex guards the two fields only: the setting is read (which makes managed strings) with it
// released, since a thread that allocates may wait at a safepoint.
struct KeyState
{
    std::mutex mutex;
    std::shared_ptr<const std::string> key;
    bool loaded = false;
};

KeyState& CodecKeyState()
{
    static KeyState state;
    return state;
}

bool IsKeySize(size_t size)
{
    return size == 16 || size == 24 || size == 32;
}

std::shared_ptr<const std::string> ReadKeySetting()
{
    Ref<System::String> text = NativeBridge::GetDeploymentSetting(System::String::New(DeploymentSettings::kMessageKey.name).Borrow());
    if (text == nullptr)
    {
        managed::LogRuntimeMessage(managed::kLogError,
                                   "The game server message key is not set (environment variable %s or setting "
                                   "\"%s\"); the game cannot connect.",
                                   DeploymentSettings::kMessageKey.environmentVariable, DeploymentSettings::kMessageKey.name);
        return nullptr;
    }
    auto key = std::make_shared<std::string>(text->ToUtf8());
    if (!IsKeySize(key->size()))
    {
        managed::LogRuntimeMessage(managed::kLogError,
                                   "The game server message key must be 16, 24 or 32 bytes of UTF-8 text; the game "
                                   "cannot connect.");
        return nullptr;
    }
    return key;
}

std::shared_ptr<const std::string> MessageKey()
{
    KeyState& state = CodecKeyState();
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        if (state.loaded)
            return state.key;
    }
    std::shared_ptr<const std::string> key = ReadKeySetting();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (!state.loaded)  // a racing first use stores the same setting
    {
        state.key = std::move(key);
        state.loaded = true;
    }
    return state.key;
}

Ref<managed::Array<uint8_t>> ToArray(const std::string& bytes)
{
    auto array = managed::Array<uint8_t>::New(static_cast<int32_t>(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), array->Data());
    return array;
}

bool EncryptToBase64(std::string_view key, const uint8_t* plain, size_t count, std::string& text)
{
    std::string cipher;
    if (!bcl::AesEcbEncrypt(key, plain, count, cipher))
        return false;
    text.clear();
    bcl::EncodeBase64(reinterpret_cast<const uint8_t*>(cipher.data()), cipher.size(), text);
    return true;
}

bool DecryptFromBase64(std::string_view key, std::string_view text, std::string& plain)
{
    std::string cipher;
    if (!bcl::DecodeBase64(text, cipher))
        return false;
    return bcl::AesEcbDecrypt(key, reinterpret_cast<const uint8_t*>(cipher.data()), cipher.size(), plain);
}
} // namespace

bool MessageCodec::LoadMessageKey()
{
    std::shared_ptr<const std::string> key = ReadKeySetting();
    KeyState& state = CodecKeyState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.key = std::move(key);
    state.loaded = true;
    return state.key != nullptr;
}

bool MessageCodec::HasMessageKey()
{
    return MessageKey() != nullptr;
}

bool MessageCodec::EncodeBody(MessageTable* message, std::string& body)
{
    std::shared_ptr<const std::string> key = MessageKey();
    if (key == nullptr || message == nullptr)
        return false;
    std::string json;
    Ref<System::Object> exception;
    if (!managed::CatchManaged([&] { JsonCodec::WriteMessageText(message, json); }, &exception))
        return false;
    return EncryptToBase64(*key, reinterpret_cast<const uint8_t*>(json.data()), json.size(), body);
}

Ref<MessageTable> MessageCodec::DecodeBody(const uint8_t* body, size_t length)
{
    std::shared_ptr<const std::string> key = MessageKey();
    if (key == nullptr || length == 0)
        return nullptr;
    // Bytes above 127 are not Base64 characters, so the ASCII reading needs no step of its own.
    std::string plain;
    if (!DecryptFromBase64(*key, std::string_view(reinterpret_cast<const char*>(body), length), plain))
        return nullptr;
    Ref<MessageTable> message;
    Ref<System::Object> exception;
    managed::CatchManaged([&] { message = JsonCodec::ReadMessageText(plain.data(), plain.size()); }, &exception);
    return exception ? nullptr : message;
}

bool MessageCodec::BodyDecrypts(const uint8_t* body, size_t length)
{
    std::shared_ptr<const std::string> key = MessageKey();
    std::string plain;
    return key != nullptr && length > 0 &&
           DecryptFromBase64(*key, std::string_view(reinterpret_cast<const char*>(body), length), plain);
}

Ref<System::String> MessageCodec::Encode(MessageTable* message)
{
    std::string body;
    if (!EncodeBody(message, body))
        return nullptr;
    return System::String::New(body);
}

Ref<MessageTable> MessageCodec::Decode(managed::Array<uint8_t>* body)
{
    if (body == nullptr)
        return nullptr;
    return DecodeBody(body->Data(), static_cast<size_t>(body->get_Length()));
}

Ref<System::String> MessageCodec::Encrypt(managed::Array<uint8_t>* plain, System::String* key)
{
    managed::NullCheck(plain);
    managed::NullCheck(key);
    std::string text;
    if (!EncryptToBase64(key->ToUtf8(), plain->Data(), static_cast<size_t>(plain->get_Length()), text))
        managed::RaiseWithMessage(System::Security::Cryptography::CryptographicException::Class(), "%s",
                                  "Specified key is not a valid size for this algorithm.");
    return System::String::New(text);
}

Ref<managed::Array<uint8_t>> MessageCodec::Decrypt(System::String* text, System::String* key)
{
    if (System::String::IsNullOrEmpty(text) || key == nullptr)
        return nullptr;
    std::string ascii;
    ascii.reserve(static_cast<size_t>(text->get_Length()));
    for (char16_t c : text->View())
        ascii.push_back(c < 0x80 ? static_cast<char>(c) : '\x80');
    std::string plain;
    if (!DecryptFromBase64(key->ToUtf8(), ascii, plain))
        return nullptr;
    return ToArray(plain);
}

Ref<System::String> MessageCodec::MakeTickets(int32_t first, int32_t count, int32_t second)
{
    std::shared_ptr<const std::string> key = MessageKey();
    if (key == nullptr)
        managed::RaiseInvalidOperation("The game server message key is not set.");
    // Each ticket is 24 Base64 characters and a separator.
    if (int64_t(count) * 25 > 0x3fffffff)
        managed::RaiseOutOfMemory();
    std::string tickets;
    for (int32_t i = 0; i < count; ++i)
    {
        const uint32_t a = static_cast<uint32_t>(first);
        const uint32_t b = static_cast<uint32_t>(second) + static_cast<uint32_t>(i);
        const uint8_t block[8] = {uint8_t(a >> 24), uint8_t(a >> 16), uint8_t(a >> 8), uint8_t(a),
                                  uint8_t(b >> 24), uint8_t(b >> 16), uint8_t(b >> 8), uint8_t(b)};
        std::string text;
        EncryptToBase64(*key, block, sizeof(block), text);
        tickets += text;
        tickets += kTicketSeparator;
    }
    return System::String::New(tickets);
}
