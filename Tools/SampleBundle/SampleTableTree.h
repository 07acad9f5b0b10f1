#pragma once
// A small scene tree for the table's level: objects with their place, turn, scale, layer and components are
// gathered first and written after, so a transform knows its children and a behaviour can refer to any
// object of the tree. Local IDs are handed out in the order of a walk from the roots and the objects are
// written in that order, so they ascend through the file.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

class SerializedFileWriter;

namespace sampletable
{
struct TableNode;

// A component: its class ID and its body, made once every local ID is known.
struct TableComponent
{
    int32_t classID = 0;
    std::function<std::vector<uint8_t>(const TableNode& owner)> body;
    int32_t localID = 0;
};

struct TableNode
{
    std::string name;
    uint32_t layer = 0;
    int16_t tag = 0;
    bool active = true;
    std::array<float, 3> position = {0.0f, 0.0f, 0.0f};
    std::array<float, 3> euler = {0.0f, 0.0f, 0.0f};
    std::array<float, 3> scale = {1.0f, 1.0f, 1.0f};
    TableNode* parent = nullptr;
    std::vector<TableNode*> children;
    std::vector<TableComponent> components;
    int32_t gameObject = 0;
    int32_t transform = 0;

    // The local ID of the n-th component added (0 when there is none).
    int32_t Component(size_t n) const { return n < components.size() ? components[n].localID : 0; }
};

class TableTree
{
public:
    // A new object under the parent (a root when null), on the parent's layer.
    TableNode& Add(const std::string& name, TableNode* parent, float x = 0.0f, float y = 0.0f, float z = 0.0f);
    // A component on the node; its body is made when the tree is written.
    TableNode& With(TableNode& node, int32_t classID, std::function<std::vector<uint8_t>(const TableNode&)> body);

    // Hands out local IDs from firstLocalID in the walk's order; gives the first free local ID after them.
    int32_t Number(int32_t firstLocalID);
    // Numbers the objects from firstLocalID and writes every one; gives the first free local ID after them.
    int32_t Write(SerializedFileWriter& file, int32_t firstLocalID);

private:
    std::deque<TableNode> m_Nodes;
    std::vector<TableNode*> m_Roots;
};
} // namespace sampletable
