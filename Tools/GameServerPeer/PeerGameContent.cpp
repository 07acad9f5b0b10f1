#include "Tools/GameServerPeer/PeerGameContent.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "Tools/GameServerPeer/PeerModels.h"
#include "Tools/GameServerPeer/PeerScript.h"
#include "Tools/GameServerPeer/PeerText.h"

namespace GameServerPeer
{
namespace
{
constexpr size_t kMaxTableBytes = 1 << 20;

std::string_view ContentWord(std::string_view& text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    size_t end = 0;
    while (end < text.size() && text[end] != ' ' && text[end] != '\t')
        ++end;
    const std::string_view word = text.substr(0, end);
    text.remove_prefix(end);
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    return word;
}

std::optional<int64_t> ContentNumber(std::string_view& text, int64_t minimum, int64_t maximum)
{
    return ParseInteger(ContentWord(text), minimum, maximum);
}

constexpr int64_t kDay = 86400000; // the longest time a table line may name, in milliseconds

// One line of a table; empty text, or why it is wrong.
std::string ReadContentLine(std::string_view line, GameContent& content)
{
    std::string_view rest = line;
    const std::string word(ContentWord(rest));
    if (word == "player")
    {
        const std::string name(ContentWord(rest));
        const std::optional<int64_t> gold = ContentNumber(rest, 0, INT64_MAX);
        std::optional<int64_t> seat = 0, mode = 0, avatar = 0;
        if (!rest.empty())
            seat = ContentNumber(rest, 0, 3);
        if (!rest.empty())
            mode = ContentNumber(rest, 0, 2);
        if (!rest.empty())
            avatar = ContentNumber(rest, 0, 8);
        if (name.empty() || !IsValidUtf8(name) || !gold || !seat || !mode || !avatar || !rest.empty())
            return "player needs NAME GOLD and may name a SEAT (0 to 3), a client mode (0 to 2) and an avatar (0 to 8)";
        content.playerName = name;
        content.gold = *gold;
        content.seat = static_cast<int32_t>(*seat);
        content.clientMode = static_cast<int32_t>(*mode);
        content.avatarId = static_cast<int32_t>(*avatar);
        return {};
    }
    if (word == "phone-code")
    {
        const std::string code(ContentWord(rest));
        if (code.size() != 6 || !std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
            !rest.empty())
            return "phone-code needs a CODE of six digits";
        content.phoneCode = code;
        return {};
    }
    if (word == "client-mode")
    {
        const std::string name(ContentWord(rest));
        const std::optional<int64_t> mode = ContentNumber(rest, 0, 2);
        if (name.empty() || !IsValidUtf8(name) || !mode || !rest.empty())
            return "client-mode needs an account NAME and its client mode (0 to 2)";
        content.accountClientModes.emplace_back(name, static_cast<int32_t>(*mode));
        return {};
    }
    if (word == "unbound")
    {
        if (!rest.empty())
            return "unbound takes nothing more";
        content.unbound = true;
        return {};
    }
    if (word == "guns")
    {
        std::vector<int32_t> levels;
        while (!rest.empty())
            if (const std::optional<int64_t> level = ContentNumber(rest, -1, 255))
                levels.push_back(static_cast<int32_t>(*level));
            else
                return "guns needs the five guns' levels (-1: not owned)";
        if (levels.size() != 5)
            return "guns needs the five guns' levels (-1: not owned)";
        content.gunLevels = std::move(levels);
        return {};
    }
    if (word == "shop-gold-rate" || word == "gun-upgrade-gold")
    {
        const std::optional<int64_t> gold = ContentNumber(rest, 0, INT32_MAX);
        if (!gold || !rest.empty())
            return word + " needs an amount of gold";
        (word == "shop-gold-rate" ? content.shopGoldRate : content.gunUpgradeGold) = *gold;
        return {};
    }
    if (word == "bonus")
    {
        const std::optional<int64_t> id = ContentNumber(rest, 1, INT32_MAX), day = ContentNumber(rest, 0, 255),
                                     gold = ContentNumber(rest, 0, INT32_MAX);
        if (!id || !day || !gold || !rest.empty())
            return "bonus needs ID DAY (0 to 255) GOLD";
        content.bonusId = static_cast<int32_t>(*id);
        content.bonusDay = static_cast<int32_t>(*day);
        content.bonusGold = *gold;
        return {};
    }
    if (word == "wave")
    {
        const std::optional<int64_t> after = ContentNumber(rest, 0, kDay);
        if (!after || !rest.empty())
            return "wave needs the milliseconds after the wave before";
        content.waves.push_back({*after, {}});
        return {};
    }
    if (word == "fish")
    {
        if (content.waves.empty())
            return "a fish line belongs to a wave: put a wave line before it";
        Script one;
        const std::string error = ParseScript(line, one);
        if (!error.empty())
            return error.substr(error.find(": ") + 2);
        content.waves.back().fish.push_back(one.steps.front().fish);
        return {};
    }
    if (word == "guest")
    {
        GameContent::Guest guest;
        const std::optional<int64_t> seat = ContentNumber(rest, 0, 3);
        guest.name = std::string(ContentWord(rest));
        const std::optional<int64_t> gold = ContentNumber(rest, 0, INT64_MAX), join = ContentNumber(rest, 0, kDay),
                                     every = ContentNumber(rest, 0, kDay), leave = ContentNumber(rest, 0, kDay);
        if (!seat || guest.name.empty() || !IsValidUtf8(guest.name) || !gold || !join || !every || !leave ||
            !rest.empty() || (*leave != 0 && *leave <= *join))
            return "guest needs SEAT NAME GOLD JOIN-MS FIRE-EVERY-MS LEAVE-MS (0: stays; else after the join)";
        guest.seat = static_cast<int32_t>(*seat);
        guest.gold = *gold;
        guest.joinMs = *join;
        guest.fireEveryMs = *every;
        guest.leaveMs = *leave;
        content.guests.push_back(std::move(guest));
        return {};
    }
    if (word == "push")
    {
        // push MS CMD ELEMENT...: the elements as a script's send line writes them.
        GameContent::Push push;
        const std::optional<int64_t> at = ContentNumber(rest, 0, kDay);
        if (!at || rest.empty())
            return "push needs MS CMD and the message's elements";
        Script one;
        const std::string error = ParseScript("send " + std::string(rest), one);
        if (!error.empty())
            return error.substr(error.find(": ") + 2);
        push.atMs = *at;
        push.kind = GameContent::Push::Kind::kMessage;
        push.text = one.steps.front().text;
        content.pushes.push_back(std::move(push));
        return {};
    }
    if (word == "notice" || word == "guest-chat" || word == "formation" || word == "formation-end")
    {
        GameContent::Push push;
        const std::optional<int64_t> at = ContentNumber(rest, 0, kDay);
        if (!at)
            return word + " needs a time in milliseconds first";
        push.atMs = *at;
        if (word == "notice")
        {
            push.kind = GameContent::Push::Kind::kNotice;
            push.text = std::string(rest);
            if (push.text.empty() || !IsValidUtf8(push.text))
                return "notice needs MS TEXT";
        }
        else if (word == "guest-chat")
        {
            push.kind = GameContent::Push::Kind::kChat;
            const std::optional<int64_t> seat = ContentNumber(rest, 0, 3);
            push.text = std::string(rest);
            if (!seat || push.text.empty() || !IsValidUtf8(push.text))
                return "guest-chat needs MS SEAT TEXT";
            push.seat = static_cast<int32_t>(*seat);
        }
        else if (word == "formation")
        {
            push.kind = GameContent::Push::Kind::kFormation;
            const std::optional<int64_t> kind = ContentNumber(rest, 0, 3), value = ContentNumber(rest, 0, INT32_MAX);
            if (!kind || !value || !rest.empty())
                return "formation needs MS KIND (0 to 3) FIRST-FISH-ID";
            push.seat = static_cast<int32_t>(*kind);
            push.value = static_cast<int32_t>(*value);
        }
        else
        {
            push.kind = GameContent::Push::Kind::kFormationEnd;
            if (!rest.empty())
                return "formation-end needs MS only";
        }
        content.pushes.push_back(std::move(push));
        return {};
    }
    if (PeerModels::IsDirective(word))
    {
        // Checked on a scratch model now; every account applies it to its own.
        PeerModels scratch;
        std::vector<ModelReply> ignored;
        const std::string error = scratch.Apply(word, rest, ignored);
        if (!error.empty())
            return error;
        content.modelLines.emplace_back(word, std::string(rest));
        return {};
    }
    return "unknown table line \"" + word + "\"";
}
} // namespace

std::string ReadGameTable(const std::string& name, std::string_view text, GameContent& content)
{
    int lineNumber = 0;
    while (!text.empty())
    {
        ++lineNumber;
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        if (line.empty() || line.front() == '#')
            continue;
        const std::string error = ReadContentLine(line, content);
        if (!error.empty())
            return name + " line " + std::to_string(lineNumber) + ": " + error;
    }
    return {};
}

std::string LoadGameContent(const std::string& folder, GameContent& content)
{
    namespace fs = std::filesystem;
    std::error_code error;
    std::vector<fs::path> tables;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->path().extension() == ".table")
            tables.push_back(it->path());
    if (error)
        return "cannot read the content folder " + folder + ": " + error.message();
    if (tables.empty())
        return "the content folder " + folder + " holds no .table file";
    std::sort(tables.begin(), tables.end());
    for (const fs::path& path : tables)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (!in && !in.eof())
            return "cannot read " + path.string();
        const std::string bytes = text.str();
        if (bytes.size() > kMaxTableBytes)
            return path.string() + ": larger than 1 MiB";
        if (!IsValidUtf8(bytes))
            return path.string() + ": not UTF-8 text";
        const std::string problem = ReadGameTable(path.string(), bytes, content);
        if (!problem.empty())
            return problem;
    }
    return {};
}
} // namespace GameServerPeer
