// Fuzzes the network client's inbound path: frame reassembly over reads of varying sizes, body
// decoding (Base64, the cipher, the JSON message), the JSON message reader on its own, and
// dispatch of every message that reads into the decoders (the wire records resolve by name) on a
// ready client that has no connection.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Game/Net/FrameReader.h"
#include "Game/Net/JsonCodec.h"
#include "Game/Net/MessageCodec.h"
#include "Game/Net/NetClient.h"
#include "Platform/Bcl/Convert.h"
#include "Platform/Bcl/Security/Cryptography.h"
#include "Platform/Managed/Exception.h"
#include "Tests/Fuzz/ReadyNetClient.h"

namespace
{
// A fuzzing key, not a deployment secret.
constexpr char kKey[] = "fuzzing-key-0123";

void Dispatch(const uint8_t* data, size_t size)
{
    managed::CatchManaged(
        [&] {
            managed::Ref<MessageTable> message =
                JsonCodec::ReadMessageText(reinterpret_cast<const char*>(data), size);
            NetClient* client = ReadyUnconnectedNetClient();
            client->DispatchCommand(message);
            managed::Ref<InboundMessage> queued;
            while (client->queue->TryDequeue(queued))
                queued = nullptr;
        },
        nullptr);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("ORVEL_GAME_SERVER_KEY", kKey, 1);
    MessageCodec::LoadMessageKey();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Reassembly: the first byte sets the read size; every frame's body is decoded.
    if (size > 0)
    {
        FrameReader reader(64 * 1024);
        const size_t readSize = size_t(data[0] % 64) + 1;
        for (size_t at = 1; at < size; at += readSize)
        {
            reader.Append(data + at, std::min(readSize, size - at));
            const uint8_t* body = nullptr;
            size_t length = 0;
            int64_t frameLength = 0;
            FrameReader::Result result;
            while ((result = reader.Next(body, length, frameLength)) == FrameReader::Result::kFrame)
                MessageCodec::DecodeBody(body, length);
            if (result == FrameReader::Result::kBroken)
                break;
        }
    }

    // The whole input as a message text, directly and as an encrypted body.
    Dispatch(data, size);
    std::string cipher;
    if (bcl::AesEcbEncrypt(kKey, data, size, cipher))
    {
        std::string body;
        bcl::EncodeBase64(reinterpret_cast<const uint8_t*>(cipher.data()), cipher.size(), body);
        MessageCodec::DecodeBody(reinterpret_cast<const uint8_t*>(body.data()), body.size());
    }
    return 0;
}
