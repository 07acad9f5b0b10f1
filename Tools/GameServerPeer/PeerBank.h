#pragma once
// The peer's bank: a balance in hundredths of a unit (a unit is a thousand gold), set by the script's `bank`
// directive, answering the client's balance query, its withdrawals (checked against the digest of the peer's copy
// of the client's withdrawal text) and its deposits in thousands, moving the player's gold as the server would.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Tools/GameServerPeer/PeerCodec.h"

namespace GameServerPeer
{
struct ModelReply;

class PeerBank
{
public:
    // The environment variable the peer reads its copy of the withdrawal text from (the client's setting).
    static constexpr char kWithdrawalTextVariable[] = "ORVEL_GAME_BANK_WITHDRAWAL_TEXT";

    // `bank BALANCE`: empty text, or why the line is wrong.
    std::string Apply(std::string_view rest);
    // The answers to a bank request, when the bank is set up; gold is the player's, changed by a transfer.
    bool Answer(const ReceivedMessage& message, int64_t& gold, std::vector<ModelReply>& out);

private:
    bool m_On = false;
    int64_t m_Balance = 0;
};

// The lower-case hexadecimal MD5 digest of the text's bytes.
std::string HexDigest(std::string_view text);
} // namespace GameServerPeer
