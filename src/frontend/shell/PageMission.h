#pragma once

#include <string>
#include <vector>

#include "engine/EventListener.h"
#include "engine/Layer.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"

class BattlePrePanel;

// One stage dot of the campaign map: 0 an ordinary stage, 1 a challenge.
struct TStageDot {
    int kind = 0;
    int x = 0;
    int y = 0;
};

// A challenge dot read from the map description: its stage number from 1.
struct ChallengeDot {
    int stage = 0;
    int x = 0;
    int y = 0;
};

// The badge of a cleared stage.
struct TStagePassDiff {
    int stage = 0;
    engine::Sprite* badge = nullptr;
};

// The campaign map, page 0 of the home scene: a wide map the player drags
// sideways, one dot per open stage (and the next two) joined by dotted
// paths, a marker on the selected stage and the stage panel. Selecting a
// stage sets SD::curStage and a campaign match.
class PageMission : public engine::Layer {
public:
    static constexpr float dragMaxX = -120;
    static constexpr float dragMinX = -2254.8f;
    static constexpr float restMaxX = -150;
    static constexpr float restMinX = -2224.8f;
    static constexpr float driftStep = 2;
    static constexpr int dotZ = 900;
    static constexpr int markerZ = 901;
    static constexpr int badgeZ = 999;

    // A slot of the map description: its name, first display and set-up place.
    struct DescriptionSlot {
        std::string name;
        std::string display;
        float x = 0;
        float y = 0;
    };

    static PageMission* Create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void clickStage(int stage);

    bool onTouchBegan(float x);
    void onTouchMoved(float x);
    void onTouchEnded();

    // The stage list of a map description: ordinary dots in slot order, each
    // challenge placed right after the ordinary dot its number follows.
    static std::vector<TStageDot> stageDots(const std::vector<DescriptionSlot>& slots);
    // The number of dots shown for the open stage count.
    static int shownDots(int openStages, int stageCount);

    const std::vector<TStageDot>& dots() const { return dots_; }
    int selectedStage() const { return selected_; }
    engine::Node* mapLayer() const { return map_; }
    BattlePrePanel* panel() const { return panel_; }
    const std::vector<TStagePassDiff>& badges() const { return badges_; }

private:
    void readDescription();
    void showDots();
    void addDot(int stage, int& pathStart);

    engine::Node* map_ = nullptr;
    std::vector<TStageDot> dots_;
    std::vector<TStagePassDiff> badges_;
    std::vector<int> progress_;
    int selected_ = -1;
    engine::Sprite* marker_ = nullptr;
    bool touching_ = false;
    int touchStartX_ = 0;
    int mapStartX_ = 0;
    BattlePrePanel* panel_ = nullptr;
    engine::RefPtr<engine::EventListenerTouchOneByOne> listener_;
};
