#pragma once
// An on-screen panel that makes walkers and paths while the game runs: two columns of buttons create walker
// and path A or B at their anchors, give a walker its path, move path A between two anchors, stop, reset and
// continue a walker, and switch walker B between the two paths.
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Transform.h"

namespace WaypointKit
{
class iMove;

class RuntimePathDemo : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(RuntimePathDemo)
public:
    ORVEL_DECLARE_FIELD(walkerPrefab, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(pathPrefab, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(anchorA, managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD(anchorA2, managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD(anchorB, managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD_WITH(walkerA, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(pathA, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(walkerB, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(pathB, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(moverA, (.NotSerialized()), managed::Ref<iMove>);
    ORVEL_DECLARE_FIELD_WITH(moverB, (.NotSerialized()), managed::Ref<iMove>);

    ORVEL_DECLARE_METHOD(OnGUI, void());

private:
    // A column's making and path-giving buttons at x from y down; edits that column's fields.
    void WalkerColumn(float x, const char* makeCaption, OrvelEngine::Transform* anchor, managed::Ref<OrvelEngine::GameObject>& walker,
                      managed::Ref<OrvelEngine::GameObject>& path, managed::Ref<iMove>& mover, float& y);
    // The reset, stop and continue buttons of a walker that has its mover.
    void MoverButtons(float x, OrvelEngine::GameObject* walker, managed::Ref<iMove>& mover, float& y);
};
} // namespace WaypointKit
