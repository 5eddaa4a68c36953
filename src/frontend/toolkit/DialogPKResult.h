#pragma once

#include <string>

#include "engine/Layer.h"

// The arena result dialog after an arena fight. For now it reports nothing
// and shows nothing: 4.0 s after it enters it hands over to the battle's
// unload, so the player is never stuck.
class DialogPKResult : public engine::Layer {
public:
    static constexpr float leaveDelay = 4.0f;

    static DialogPKResult* Create(int userId, int rankId, int destUserId, int destRankId, bool win,
                                  const std::string& name, const std::string& destName);
    using engine::Layer::init;
    bool init(int userId, int rankId, int destUserId, int destRankId, bool win, const std::string& name,
              const std::string& destName);
    void onEnter() override;
    void leave(float dt);

    int userId = 0;
    int rankId = 0;
    int destUserId = 0;
    int destRankId = 0;
    bool win = false;
    std::string name;
    std::string destName;
};
