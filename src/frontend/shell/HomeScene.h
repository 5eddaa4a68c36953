#pragma once

#include "engine/Scene.h"

// The main menu with its eight pages. For now only the scene the battle
// returns to: it keeps the page asked for and shows nothing.
class HomeScene : public engine::Scene {
public:
    static constexpr int campaignPage = 0;
    static constexpr int arenaPage = 6;

    // The caller replaces the running scene with it.
    static HomeScene* Create(int page);
    using engine::Scene::init;
    bool init(int page);

    int page() const { return page_; }

private:
    int page_ = campaignPage;
};
