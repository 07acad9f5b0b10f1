#include "Tools/GameServerPeer/PeerBank.h"

#include <cstdlib>
#include <optional>

#include <openssl/evp.h>

#include "Game/Net/ProtocolTexts.h"
#include "Tools/GameServerPeer/PeerModels.h"
#include "Tools/GameServerPeer/PeerText.h"

namespace GameServerPeer
{
namespace
{
namespace P = ProtocolTexts;
constexpr int64_t kHundredthsAUnit = 100;
constexpr int64_t kGoldAUnit = 1000;

// The value of data element i ({"TAG": value}), or null.
const rapidjson::Value* BankElement(const rapidjson::Value& data, rapidjson::SizeType i)
{
    if (!data.IsArray() || i >= data.Size() || !data[i].IsObject() || data[i].MemberCount() != 1)
        return nullptr;
    return &data[i].MemberBegin()->value;
}

bool BankLong(const rapidjson::Value& data, rapidjson::SizeType i, int64_t& value)
{
    const rapidjson::Value* element = BankElement(data, i);
    if (element == nullptr || !element->IsInt64())
        return false;
    value = element->GetInt64();
    return true;
}

ModelReply BankLongReply(const char* command, int64_t value)
{
    ModelReply reply;
    reply.command = command;
    AddDataElement(reply.data, P::kTagLong, rapidjson::Value(value));
    return reply;
}

// A refused transfer: message 67 with flag 0 and a notice.
ModelReply BankRefusal(const char* why)
{
    ModelReply reply;
    reply.command = "67";
    AddDataElement(reply.data, P::kTagInt, rapidjson::Value(0));
    AddDataElement(reply.data, P::kTagString, rapidjson::Value(why, reply.data.GetAllocator()));
    return reply;
}
} // namespace

std::string HexDigest(std::string_view text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i)
    {
        hex.push_back(kHex[digest[i] >> 4]);
        hex.push_back(kHex[digest[i] & 15]);
    }
    return hex;
}

std::string PeerBank::Apply(std::string_view rest)
{
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t'))
        rest.remove_suffix(1);
    const std::optional<int64_t> balance = ParseInteger(rest, 0, INT64_MAX / kGoldAUnit);
    if (!balance)
        return "bank needs a balance in hundredths (0 or more)";
    m_On = true;
    m_Balance = *balance;
    return {};
}

bool PeerBank::Answer(const ReceivedMessage& message, int64_t& gold, std::vector<ModelReply>& out)
{
    if (!m_On)
        return false;
    const std::string& command = message.command;
    if (command == P::kRequestBankQuery)
    {
        out.push_back(BankLongReply(P::kServerBankValue1, m_Balance));
        return true;
    }
    int64_t units = 0;
    if (command == P::kRequestBankTransfer)
    {
        const rapidjson::Value* digest = BankElement(message.data, 1);
        const char* setting = std::getenv(kWithdrawalTextVariable);
        if (!BankLong(message.data, 0, units) || digest == nullptr || !digest->IsString() ||
            digest->GetString() != HexDigest(setting == nullptr ? "" : setting))
            out.push_back(BankRefusal("The bank did not accept the withdrawal"));
        else if (units <= 0 || units > m_Balance / kHundredthsAUnit)
            out.push_back(BankRefusal("The bank holds less than that"));
        else
        {
            m_Balance -= units * kHundredthsAUnit;
            gold += units * kGoldAUnit;
            out.push_back(BankLongReply(P::kServerGold, gold));
            out.push_back(BankLongReply(P::kServerBankValue2, m_Balance));
        }
        return true;
    }
    if (command == P::kRequestBankTransferThousands)
    {
        if (!BankLong(message.data, 0, units) || units <= 0 || units > gold / kGoldAUnit ||
            units > (INT64_MAX - m_Balance) / kHundredthsAUnit)
            out.push_back(BankRefusal("The deposit is more than the gold"));
        else
        {
            gold -= units * kGoldAUnit;
            m_Balance += units * kHundredthsAUnit;
            out.push_back(BankLongReply(P::kServerGold, gold));
            out.push_back(BankLongReply(P::kServerBankValue3, m_Balance));
        }
        return true;
    }
    return false;
}
} // namespace GameServerPeer
