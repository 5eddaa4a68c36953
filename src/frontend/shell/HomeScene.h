#pragma once

#include "engine/Label.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"

class HomeMaskBtn;
class HomeTopBar;
class HttpNode;
class NumNode;

// The main menu: one page at a time over a top panel with the currencies
// and under a bottom bar of page buttons. Pages: 0 campaign map, 1 hero
// roster, 2 inventory, 3 loot box, 4 achievements, 5 shop, 6 arena (after
// the ranking request), 7 line-up; any other number shows nothing.
class HomeScene : public engine::Scene {
public:
    static constexpr int campaignPage = 0;
    static constexpr int rosterPage = 1;
    static constexpr int inventoryPage = 2;
    static constexpr int boxPage = 3;
    static constexpr int achievementPage = 4;
    static constexpr int shopPage = 5;
    static constexpr int arenaPage = 6;
    static constexpr int lineUpPage = 7;
    static constexpr float refreshInterval = 0.5f;

    // The caller replaces the running scene with it.
    static HomeScene* Create(int page);
    using engine::Scene::init;
    bool init(int page);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void switchPage(int page);
    void showTop();
    void showTopReturn();
    void showGameName();
    void addGold(engine::Ref* sender);
    void startPK();

    int page() const { return page_; }
    bool isArenaPageShown() const { return arenaPageShown_; }
    // The page layer shown; null while none is.
    engine::Node* pageLayer() const { return pageLayer_; }
    HomeTopBar* bottomBar() const { return bar_; }
    NumNode* goldCounter() const { return goldNum_; }
    NumNode* moneyCounter() const { return moneyNum_; }
    engine::Sprite* arenaPanel() const { return arenaPanel_; }
    HomeMaskBtn* dailyButtonLayer() const { return dailyLayer_; }
    engine::ui::Button* settingsButton() const { return settingsButton_; }

    // The funnel beacon step for the open stage count; 0 for none.
    static int beaconStep(int openStages);

private:
    void requestArena();
    void onArenaReply(const std::string& reply);
    void checkArenaRequest(float dt);
    // The arena page could not be opened: a home scene that shows no page
    // yet shows the campaign map, so it is never empty.
    void showMapWhenEmpty();
    void removePages();
    void showPage(engine::Node* layer);
    void showDailyAndSettings(bool shown);

    int page_ = campaignPage;
    int initialPage_ = campaignPage;
    bool arenaPageShown_ = false;
    engine::Node* pageLayer_ = nullptr;
    HomeTopBar* bar_ = nullptr;
    engine::Sprite* currencyPanel_ = nullptr;
    engine::Sprite* arenaPanel_ = nullptr;
    NumNode* goldNum_ = nullptr;
    NumNode* moneyNum_ = nullptr;
    NumNode* arenaScoreNum_ = nullptr;
    engine::Sprite* gameName_ = nullptr;
    engine::ui::Button* returnButton_ = nullptr;
    HomeMaskBtn* dailyLayer_ = nullptr;
    engine::ui::Button* settingsButton_ = nullptr;
    engine::RefPtr<HttpNode> arenaRequest_;
    bool arenaReplied_ = false;
};
