#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"

class Game;
class GunInfo;
class HeroNode;
class NumNode;
class UnitInfo;

// The reward screen after a campaign match or a chat duel. It counts each
// squad hero's experience into his level, then the squad's gold into the
// purse, then settles the battle once: condition, stage progress, the drop,
// the reports and the save. Leaving before the counting ends settles at once.
class result : public engine::Layer {
public:
    static constexpr const char* phaseExp = "exp";
    static constexpr const char* phaseFunds = "funds";
    static constexpr const char* phaseDone = "done";
    static constexpr int expFrames = 30;
    static constexpr int goldFrames = 60;
    static constexpr int restGain = 50;

    static result* Create(Game* game, bool win);
    using engine::Layer::init;
    bool init(Game* game, bool win);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void addOneHero();
    void setNextExpChar();
    void showHeroArc(int hero, int x, const std::string& animation);
    void finalThings();
    void ShowDropWp();
    static std::unique_ptr<GunInfo> getLowRarity();
    static std::unique_ptr<GunInfo> getHighRarity();

    bool isWin() const { return win_; }
    const std::string& phase() const { return phase_; }
    float expPool() const { return expPool_; }
    float goldTotal() const { return goldTotal_; }
    float shownGold() const { return shownGold_; }
    engine::Label* goldLabel() const { return goldLabel_; }
    engine::ui::Button* continueButton() const { return continue_; }
    HeroNode* heroFigure() const { return figure_; }

    // Condition after the drain of one counted campaign match.
    static int drainedCondition(int condition, int openStages, float soloTired, const UnitInfo& hero);

private:
    struct Row {
        int hero = -1;
        engine::Sprite* background = nullptr;
        NumNode* level = nullptr;
        engine::ProgressTimer* bar = nullptr;
        engine::Label* expLabel = nullptr;
        engine::Label* status = nullptr;
    };

    void buildView();
    void countSquad();
    void takeHeroMatchPay(UnitInfo& hero) const;
    // One frame of counting; false once the phase has nothing left.
    void countExpStep();
    void countGoldStep();
    void finishCounting();
    void settleAtOnce();
    void refreshRow(const Row& row, const UnitInfo& hero) const;
    void easeRows();
    void restHeroesAtHome() const;
    void openNextStages() const;
    void dropCampaignReward();
    void reportDuel() const;
    void putDropIntoBag(const GunInfo& gun) const;
    void leaveBattle();
    void showGold(float shown, float rest);
    bool inSquad(int hero) const;
    UnitInfo* currentHero() const;
    Row* currentRow();

    Game* game_ = nullptr;
    bool win_ = false;
    bool entered_ = false;
    bool leaving_ = false;
    std::string phase_;
    float expPool_ = 0;
    float goldTotal_ = 0;
    float shownGold_ = 0;
    int goldStart_ = 0;
    double goldCounted_ = 0;
    int squadCount_ = 0;
    int current_ = -1;
    int currentRow_ = -1;
    float step_ = 0;
    int rowY_ = 0;
    std::vector<Row> rows_;
    HeroNode* figure_ = nullptr;
    engine::Label* goldLabel_ = nullptr;
    engine::ui::Button* continue_ = nullptr;
};
