#pragma once
// The binary-tree rectangle packer of texture atlases: a leaf is free or holds one rectangle; an inner node
// has both children. Rectangles are in atlas pixels.
#include <memory>

class AtlasPackNode
{
public:
    AtlasPackNode() = default;
    AtlasPackNode(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}

    // The leaf that takes a width x height rectangle with padding, or null. alignTo4 keeps splits on the
    // 4-pixel block grid.
    AtlasPackNode* Insert(bool alignTo4, int rectWidth, int rectHeight, int padding);
    // Back to one free leaf.
    void Reset();
    void DeleteChildren();

    bool IsLeaf() const { return left == nullptr; }

    std::unique_ptr<AtlasPackNode> left, right;
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    bool used = false;
};
