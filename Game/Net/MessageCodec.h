#pragma once
// MessageCodec: a message's frame body and back. A body is Base64 text of the AES (ECB, PKCS#7)
// encryption, under the message key, of the UTF-8 JSON text of the message (JsonCodec). The
// message key is a deployment setting (DeploymentSettings.h), read when the class is first used; it
// must be 16, 24 or 32 bytes of UTF-8 text. Without a usable key one error line is logged, every
// encoding and decoding fails and the network client does not connect.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Game/Net/MessageTable.h"

class MessageCodec : public System::Object
{
    ORVEL_CLASS(MessageCodec)
public:
    // The body text of a frame for an outgoing message; null when any step fails.
    static managed::Ref<System::String> Encode(MessageTable* message);
    ORVEL_EXPOSE(Encode);
    // The decoded message of a frame body; null when any step fails (nothing is reported).
    static managed::Ref<MessageTable> Decode(managed::Array<uint8_t>* body);
    ORVEL_EXPOSE(Decode);
    // The cipher step alone: Base64 text of the encryption under the key text, and back (null
    // for an empty or missing text, or on any failure).
    static managed::Ref<System::String> Encrypt(managed::Array<uint8_t>* plain, System::String* key);
    ORVEL_EXPOSE(Encrypt);
    static managed::Ref<managed::Array<uint8_t>> Decrypt(System::String* text, System::String* key);
    ORVEL_EXPOSE(Decrypt);
    // For i from 0 to count - 1: the 8-byte block of first and second + i (each big-endian),
    // encrypted under the message key, each Base64 text followed by kTicketSeparator.
    static managed::Ref<System::String> MakeTickets(int32_t first, int32_t count, int32_t second);
    ORVEL_EXPOSE(MakeTickets);

    // The same on bytes, for the network client's send and receive paths.
    static bool EncodeBody(MessageTable* message, std::string& body);
    static managed::Ref<MessageTable> DecodeBody(const uint8_t* body, size_t length);
    // Whether a body is Base64 text that decrypts under the message key (what a wrong key fails).
    static bool BodyDecrypts(const uint8_t* body, size_t length);

    // Reads the message key setting again (at first use this happens by itself). False, after
    // one error line, when it is absent or not 16, 24 or 32 bytes.
    static bool LoadMessageKey();
    static bool HasMessageKey();

    static constexpr char kTicketSeparator[] = ";";
};
