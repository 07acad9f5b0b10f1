#include "Tools/SampleBundle/SampleTableWidgets.h"

#include "Tools/SampleBundle/SampleTableBodies.h"
#include "Tools/SampleBundle/SampleUIButton.h"
#include "Tools/SampleBundle/SampleUIScene.h"

namespace sampletable
{
namespace
{
constexpr int32_t kWidgetsBoxColliderClass = 65;
constexpr int32_t kWidgetsBehaviourClass = 114;
} // namespace

TableNode& AddTableSprite(TableTree& tree, TableNode& parent, const std::string& name, float x, float y, int32_t width,
                          int32_t height, int32_t depth, const float (&tint)[3], bool touchable, const char* sprite)
{
    TableNode& node = tree.Add(name, &parent, x, y);
    const float colour[3] = {tint[0], tint[1], tint[2]};
    tree.With(node, kWidgetsBehaviourClass, [=](const TableNode& owner) {
        const float copy[3] = {colour[0], colour[1], colour[2]};
        return TableSpriteBody(owner.gameObject, sprite, width, height, depth, copy);
    });
    if (touchable)
        tree.With(node, kWidgetsBoxColliderClass, [=](const TableNode& owner) {
            return sampleuiscene::UISceneBoxColliderBody(owner.gameObject, float(width), float(height));
        });
    return node;
}

TableNode& AddTableIcon(TableTree& tree, TableNode& parent, const std::string& name, float x, float y, int32_t width,
                        int32_t height, int32_t depth, const char* icon, bool touchable)
{
    TableNode& node = tree.Add(name, &parent, x, y);
    const std::string sprite = icon;
    tree.With(node, kWidgetsBehaviourClass, [=](const TableNode& owner) {
        return TableIconBody(owner.gameObject, sprite.c_str(), width, height, depth);
    });
    if (touchable)
        tree.With(node, kWidgetsBoxColliderClass, [=](const TableNode& owner) {
            return sampleuiscene::UISceneBoxColliderBody(owner.gameObject, float(width), float(height));
        });
    return node;
}

TableNode& AddTableLabel(TableTree& tree, TableNode& parent, const std::string& name, float x, float y, const char* text,
                         int32_t width, int32_t height, int32_t depth)
{
    TableNode& node = tree.Add(name, &parent, x, y);
    const std::string kept = text;
    tree.With(node, kWidgetsBehaviourClass, [=](const TableNode& owner) {
        return TableLabelBody(owner.gameObject, kept.c_str(), width, height, depth);
    });
    return node;
}

TableNode& AddTableButton(TableTree& tree, TableNode& parent, const std::string& name, float x, float y, int32_t width,
                          int32_t height, int32_t depth, const float (&tint)[3])
{
    TableNode& node = AddTableSprite(tree, parent, name, x, y, width, height, depth, tint, true);
    const sampleuibutton::ButtonLook look = {{tint[0] * 0.9f, tint[1] * 0.9f, tint[2] * 0.9f},
                                             {tint[0] * 0.75f, tint[1] * 0.75f, tint[2] * 0.75f}, "", ""};
    tree.With(node, kWidgetsBehaviourClass,
              [=](const TableNode& owner) { return sampleuibutton::ButtonBody(owner.gameObject, look, {}); });
    return node;
}

TableNode& AddTablePanel(TableTree& tree, TableNode* parent, const std::string& name, float x, float y, int32_t depth)
{
    TableNode& node = tree.Add(name, parent, x, y);
    node.layer = sampleuiscene::kUILayer;
    tree.With(node, kWidgetsBehaviourClass, [=](const TableNode& owner) {
        return sampleuiscene::UISceneClippedPanelBody(owner.gameObject, 0, 300.0f, 200.0f, depth);
    });
    return node;
}

TableNode& AddTableGroup(TableTree& tree, TableNode& parent, const std::string& name, float x, float y, bool active)
{
    TableNode& node = tree.Add(name, &parent, x, y);
    node.active = active;
    return node;
}
} // namespace sampletable
