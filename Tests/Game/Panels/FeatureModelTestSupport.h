#pragma once
// The feature models' tests: the panel fixture with the sample tables, the level's panels the models reach
// placed without prefabs, a local player, and the game's requests connected to a logging loopback server, so
// a test reads what the models sent from the server's frame log.
#include <algorithm>
#include <chrono>
#include <functional>
#include <string>

#include "Game/Data/GameState.h"
#include "Game/Panels/MessageBox.h"
#include "Game/Panels/WaitingPanel.h"
#include "Tests/Game/Net/GameServerSessionScope.h"
#include "Tests/Game/Panels/PanelTestSupport.h"
#include "Tests/Support/SampleTables.h"

namespace featuremodeltest
{
// A panel of the level, placed without its prefab; its getter takes it as loaded. Cleared by the fixture.
template <typename T>
void PlaceModelPanel()
{
    managed::Ref<OrvelEngine::GameObject> holder = managed::New<OrvelEngine::GameObject>(System::String::New(T::kPrefabName));
    holder->SetActive(false);
    T::instance = holder->template AddComponent<T>();
}

// An int array of the values.
inline managed::Ref<managed::Array<int32_t>> Ints(std::initializer_list<int32_t> values)
{
    managed::Ref<managed::Array<int32_t>> array = managed::Array<int32_t>::New(static_cast<int32_t>(values.size()));
    int32_t i = 0;
    for (int32_t value : values)
        (*array)[i++] = value;
    return array;
}

class FeatureModelTest : public paneltest::PanelTest
{
public:
    void SetUp() override;
    void TearDown() override;

    // Connects the requests to a logging server (frames in the session folder) that plays the script, with
    // the level's message pump routing what it sends.
    void Connect(const char* identity, const std::string& script = "");
    // Frames until the condition holds (or 20 s have passed).
    bool RunUntil(const std::function<bool()>& done);
    std::string Sent() const { return session.LoggedFrames(); }
    // Frames until the server logged the command (or 20 s have passed).
    bool SentCommand(const std::string& command);
    size_t NotedCount(const char* handler)
    {
        return static_cast<size_t>(std::count(Noted().begin(), Noted().end(), handler));
    }
    // The box's text while shown, else "".
    std::string BoxText();
    static std::string Text(int32_t id);

    gameservertest::GameServerSessionScope session;
    std::unique_ptr<PeerTest::RunningPeer> peer;
    managed::Ref<GameState> state;
};
} // namespace featuremodeltest
