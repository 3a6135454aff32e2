// Grids: columns as wide as their widest child and rows as tall as their tallest, spans widening
// only as far as needed, extra room to the expanding columns and rows, and each child filling its
// cell or aligned in it. Empty columns and rows collapse with their spacing.
#pragma once

#include <vector>

#include "kit/ui.h"

namespace kit {

struct GridCell {
    int left = 0, top = 0;     // the first column and row, from 0
    int xspan = 1, yspan = 1;  // at least 1
    bool hexpand = false, vexpand = false;
    uiAlign halign = uiAlignFill, valign = uiAlignFill;
};

struct GridItem {
    GridCell cell;
    int width = 0, height = 0;  // natural size
    bool shown = true;
};

struct GridSize {
    int width = 0, height = 0;
};

struct GridRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// The size the shown items need with `hgap` between columns and `vgap` between rows.
GridSize GridNaturalSize(const std::vector<GridItem>& items, int hgap, int vgap);

// Where each item goes in a grid `width` by `height`, from its top left corner, in item order;
// hidden items get an empty rectangle.
std::vector<GridRect> PlaceGrid(const std::vector<GridItem>& items, int width, int height, int hgap,
                                int vgap);

}  // namespace kit
