#pragma once

#include <string>
#include <vector>

#include "core/ModalMask.h"
#include "engine/Layer.h"

class NumNode;
class Stats_Perks;

namespace engine::ui {
class ScrollView;
} // namespace engine::ui

// The score shop: attachments and equipment bought with arena points
// (PK::score), more of the catalogue the higher the military grade. The
// server never hears of the spending, so the points spent are kept in a
// stored key and taken off every score the ranking reply brings.
class ScoreMall : public engine::Layer {
public:
    static constexpr int firstPrice = 60;
    static constexpr int laterPrice = 80;
    // Cards from this position on cost the later price.
    static constexpr int laterPriceFrom = 15;
    static constexpr int offersPerGrade = 3;
    static constexpr int topGrade = 10;
    static constexpr float cardWidth = 206;
    // The stored total of points spent here.
    static constexpr const char* spentKey = "score_spent";

    static ScoreMall* create();
    using engine::Layer::init;
    bool init() override;

    void onEnter() override;
    void onExit() override;

    void initData();
    void showTop();
    void showScoreMall();
    static int getCostID(int card);

    // The buy buttons' handler.
    void buy(int card);

    // The arena points left of those the server counts.
    static int pointsLeft(int earned);
    static int spentPoints();

    const std::vector<const Stats_Perks*>& offers() const { return offers_; }
    NumNode* pointsDisplay() const { return points_; }
    engine::ui::ScrollView* cardList() const { return list_; }

private:
    // The grade the offers are counted from; a value outside 1..10 counts as 1.
    static int grade();
    static bool isAttachment(const Stats_Perks& row);
    static int listOf(const Stats_Perks& row);
    static void addSpent(int points);

    void addCard(int card);

    std::vector<const Stats_Perks*> offers_;
    NumNode* points_ = nullptr;
    engine::ui::ScrollView* list_ = nullptr;
    ModalMask modal_;
    bool built_ = false;
};
