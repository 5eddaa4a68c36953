#pragma once

#include "engine/Types.h"

// Caches the view's visible area and the window size on first use.
class VisibleRect {
public:
    static engine::Size getWinSize();
    static engine::Rect getVisibleRect();

private:
    static void lazyInit();

    static engine::Rect visibleRect_;
    static engine::Size winSize_;
};
