#include "frontend/shell/GuideLayer.h"

bool GuideLayer::is_showing = false;
