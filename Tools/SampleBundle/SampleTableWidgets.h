#pragma once
// Widget objects of the table's level on the scene tree: sprites, labels, buttons and bars of the sample atlas
// and bitmap font, placed in UI units about their parent.
#include <cstdint>
#include <string>

#include "Tools/SampleBundle/SampleTableTree.h"

namespace sampletable
{
// A sprite of the sample atlas ("Button" unless another is named); with a collider of its size when it takes
// touches.
TableNode& AddTableSprite(TableTree& tree, TableNode& parent, const std::string& name, float x, float y, int32_t width,
                          int32_t height, int32_t depth, const float (&tint)[3], bool touchable = false,
                          const char* sprite = "Button");
// An icon of the table's UI atlas, in its own colours; with a collider of its size when it takes touches.
TableNode& AddTableIcon(TableTree& tree, TableNode& parent, const std::string& name, float x, float y, int32_t width,
                        int32_t height, int32_t depth, const char* icon, bool touchable = false);
// A centred white label.
TableNode& AddTableLabel(TableTree& tree, TableNode& parent, const std::string& name, float x, float y, const char* text,
                         int32_t width, int32_t height, int32_t depth);
// A touchable sprite with a toolkit button tinting it.
TableNode& AddTableButton(TableTree& tree, TableNode& parent, const std::string& name, float x, float y, int32_t width,
                          int32_t height, int32_t depth, const float (&tint)[3]);
// An object with a panel drawing the widgets below it.
TableNode& AddTablePanel(TableTree& tree, TableNode* parent, const std::string& name, float x, float y, int32_t depth);
// An empty object.
TableNode& AddTableGroup(TableTree& tree, TableNode& parent, const std::string& name, float x = 0.0f, float y = 0.0f,
                         bool active = true);
} // namespace sampletable
