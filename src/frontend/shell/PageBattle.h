#pragma once

#include <string>

#include "engine/Layer.h"

// The line-up page. For now only the loading tips it owns.
class PageBattle : public engine::Layer {
public:
    // A random tip from "conf/battleTip.xml": the first twelve before
    // stage 11, any of the twenty from then on.
    static std::string getShowTip(int stage);
};
