#pragma once

#include <array>
#include <string>

#include "core/ModalMask.h"
#include "engine/Layer.h"
#include "engine/ui/Button.h"

// The seven-day sign-in calendar. The game server counts the rewards taken
// (gVar::daily_times) and says whether today's is open (gVar::daily_today);
// the first week grants rows 0-6 of the reward tables, every later week rows
// 7-13. Taking today's reward also rests every hero to full condition.
class Daily : public engine::Layer {
public:
    static constexpr int daysPerWeek = 7;
    static constexpr int rewardRows = 2 * daysPerWeek;
    // Reward kinds.
    static constexpr int kindGold = 0;
    static constexpr int kindMoney = 1;
    static constexpr int kindHero = 2;
    static constexpr int kindGun = 3;
    // A daily gun comes at this rarity and level.
    static constexpr int gunRarity = 5;
    static constexpr int gunLevel = 1;
    static constexpr float refreshInterval = 0.5f;

    // Per row: the kind, and the amount, hero number or gun row.
    static constexpr std::array<int, rewardRows> def_daily_item_type{0, 2, 3, 1, 1, 1, 1, 0, 1, 0, 1, 0, 1, 0};
    static constexpr std::array<int, rewardRows> def_daily_item_num{1000, 6, 17, 100, 60, 50, 30,
                                                                    1000, 100, 2000, 100, 3000, 200, 5000};

    static Daily* create();
    using engine::Layer::init;
    bool init() override;

    void onEnter() override;
    void onExit() override;

    // The day buttons' handler.
    void acceptDaily(int day);
    // Marks the day just taken on its button.
    void update2(float dt);

    // The week's day of the next reward; -1 while the count is unknown.
    static int today();
    static bool laterWeek();
    // The reward row for the next reward.
    static int rewardRow();
    // Grants a row; false, with nothing changed, when the inventory has no
    // room for its gun.
    static bool grantReward(int row);

    engine::ui::Button* dayButton(int day) const;

private:
    static bool hasRoomFor(int row);
    static void grantHero(int hero);

    void buildView();
    void addDay(engine::Node* panel, int day);
    void addCloseButton(engine::Node* panel);
    void close();
    void sendTake(int day);
    void onTakeReply(const std::string& reply);

    ModalMask modal_;
    bool built_ = false;
    std::array<engine::ui::Button*, daysPerWeek> dayButtons_{};
    int takenDay_ = -1;
    bool pending_ = false;
};
