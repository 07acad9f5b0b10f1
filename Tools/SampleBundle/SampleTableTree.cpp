#include "Tools/SampleBundle/SampleTableTree.h"

#include <cmath>
#include <utility>

#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace sampletable
{
namespace
{
constexpr int32_t kTreeGameObjectClass = 1;
constexpr int32_t kTreeTransformClass = 4;

struct TreeQuaternion
{
    float x, y, z, w;
};

TreeQuaternion TreeMultiply(const TreeQuaternion& a, const TreeQuaternion& b)
{
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Euler angles in degrees as the engine composes them: about z first, then x, then y.
TreeQuaternion TreeFromEuler(const std::array<float, 3>& euler)
{
    constexpr double kHalfRadians = 3.14159265358979323846 / 360.0;
    const auto about = [](int axis, double half) {
        TreeQuaternion q = {0.0f, 0.0f, 0.0f, float(std::cos(half))};
        (axis == 0 ? q.x : axis == 1 ? q.y : q.z) = float(std::sin(half));
        return q;
    };
    const TreeQuaternion x = about(0, euler[0] * kHalfRadians), y = about(1, euler[1] * kHalfRadians),
                         z = about(2, euler[2] * kHalfRadians);
    return TreeMultiply(TreeMultiply(y, x), z);
}

std::vector<uint8_t> TreeGameObjectBody(const TableNode& node)
{
    ObjectBodyWriter body;
    body.Int32(static_cast<int32_t>(node.components.size() + 1));
    body.Int32(kTreeTransformClass).PPtr(0, node.transform);
    for (const TableComponent& component : node.components)
        body.Int32(component.classID).PPtr(0, component.localID);
    body.UInt32Value(node.layer).String(node.name).Int16(node.tag).Bool(node.active);
    return body.Bytes();
}

std::vector<uint8_t> TreeTransformBody(const TableNode& node)
{
    ObjectBodyWriter body;
    body.PPtr(0, node.gameObject);
    const TreeQuaternion q = TreeFromEuler(node.euler);
    body.Float(q.x).Float(q.y).Float(q.z).Float(q.w);
    body.Float(node.position[0]).Float(node.position[1]).Float(node.position[2]);
    body.Float(node.scale[0]).Float(node.scale[1]).Float(node.scale[2]);
    body.Int32(static_cast<int32_t>(node.children.size()));
    for (const TableNode* child : node.children)
        body.PPtr(0, child->transform);
    body.PPtr(0, node.parent != nullptr ? node.parent->transform : 0);
    return body.Bytes();
}

// The next local ID the level's own objects may take: one that names a main-data asset would send the level's
// references to it into the main data (see ObjectBodyExternalIDs), so those are passed over.
int32_t TreeTake(int32_t& next)
{
    while (ObjectBodyExternalIDs::FileOf(next) != 0)
        ++next;
    return next++;
}

void TreeNumber(TableNode& node, int32_t& next)
{
    node.gameObject = TreeTake(next);
    node.transform = TreeTake(next);
    for (TableComponent& component : node.components)
        component.localID = TreeTake(next);
    for (TableNode* child : node.children)
        TreeNumber(*child, next);
}

void TreeWriteNode(SerializedFileWriter& file, const TableNode& node)
{
    file.AddObject(node.gameObject, kTreeGameObjectClass, TreeGameObjectBody(node));
    file.AddObject(node.transform, kTreeTransformClass, TreeTransformBody(node));
    for (const TableComponent& component : node.components)
        file.AddObject(component.localID, static_cast<uint16_t>(component.classID), component.body(node));
    for (const TableNode* child : node.children)
        TreeWriteNode(file, *child);
}
} // namespace

TableNode& TableTree::Add(const std::string& name, TableNode* parent, float x, float y, float z)
{
    TableNode& node = m_Nodes.emplace_back();
    node.name = name;
    node.parent = parent;
    node.position = {x, y, z};
    if (parent != nullptr)
    {
        node.layer = parent->layer;
        parent->children.push_back(&node);
    }
    else
        m_Roots.push_back(&node);
    return node;
}

TableNode& TableTree::With(TableNode& node, int32_t classID, std::function<std::vector<uint8_t>(const TableNode&)> body)
{
    node.components.push_back({classID, std::move(body), 0});
    return node;
}

int32_t TableTree::Number(int32_t firstLocalID)
{
    int32_t next = firstLocalID;
    for (TableNode* root : m_Roots)
        TreeNumber(*root, next);
    return next;
}

int32_t TableTree::Write(SerializedFileWriter& file, int32_t firstLocalID)
{
    const int32_t next = Number(firstLocalID);
    for (const TableNode* root : m_Roots)
        TreeWriteNode(file, *root);
    return next;
}
} // namespace sampletable
