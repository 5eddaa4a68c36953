#include "frontend/shell/GuideCheck.h"

// No battle tutorial yet.
void GuideCheck::RunFight(Game* game) { static_cast<void>(game); }
