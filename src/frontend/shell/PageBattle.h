#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

class HeroNode;
class NumNode;

// The line-up page: twelve hero cards in a scrolling row, the count of
// chosen heroes against the stage's limit, and a start button. Campaign
// mode edits the line-up of SD::curStage and starts the battle; arena mode
// edits the arena line-up (row 60) and uploads it to the game server.
class PageBattle : public engine::Layer {
public:
    static constexpr int campaignMode = 0;
    static constexpr int arenaMode = 1;
    static constexpr int cardCount = 12;
    static constexpr float cardWidth = 166;
    // A touch that moved the card this far or more is a scroll, not a tap.
    static constexpr float tapSlop = 3;
    static constexpr int recordLength = 26;

    enum CardState { locked = 0, free = 1, inLineUp = 2, captain = 3 };

    struct Card {
        int hero = 0;
        int state = locked;
        engine::Sprite* background = nullptr;
        engine::ui::Button* button = nullptr;
        engine::ui::Button* upper = nullptr;
        engine::Sprite* captainBadge = nullptr;
        engine::Sprite* priceIcon = nullptr;
        HeroNode* figure = nullptr;
    };

    static PageBattle* Create(int mode);
    using engine::Layer::init;
    bool init(int mode);

    void addConfirmListen(const std::function<void(std::string)>& listener) { listeners_.push_back(listener); }

    void onEnter() override;
    void onExit() override;

    void initArray();
    void loadOneHero(int n);
    void loadRes(float dt);
    void showOneStatus(int card);
    void click(int card);
    void clickTry(int card);
    void showBottorm();
    void startFight();
    void PKSaveArray();
    static void silenceSavePKArray();

    // A random tip from "conf/battleTip.xml": the first twelve before
    // stage 11, any of the twenty from then on.
    static std::string getShowTip(int stage);

    // The arena squad record of a hero: 26 characters of two-character fields.
    static std::string heroRecord(int hero);
    // "type=3&user_id=" + id + namePart + "&array<n>=<record>" per filled
    // slot of the arena line-up, numbered from 1 in slot order.
    static std::string uploadQuery(const std::string& namePart);
    // The line-up row the page edits.
    static int row();
    // Heroes of the stage's line-up limit.
    static int heroLimit();

    int mode() const { return mode_; }
    const Card& card(int n) const { return cards_[static_cast<std::size_t>(n)]; }
    int lineUpCount() const { return count_; }
    bool isLoaded() const { return loaded_; }

private:
    void repairEntry(int& entry);
    void addCard(int hero, int state);
    void addCardButtons(Card& card, int n);
    void onCardTouch(engine::Ref* sender, engine::ui::Widget::TouchEventType type, int n, bool upper);
    void hireOrBuy(Card& card);
    void addToLineUp(Card& card);
    void removeFromLineUp(Card& card);
    void promoteNewCaptain();
    void showCount();
    void showClass(int hero);
    void playFigure(const Card& card, const std::string& animation) const;
    void closeAfterUpload();
    bool hasCaptainCard() const;

    int mode_ = campaignMode;
    std::vector<Card> cards_;
    int count_ = 0;
    NumNode* countNum_ = nullptr;
    NumNode* limitNum_ = nullptr;
    engine::Sprite* classPicture_ = nullptr;
    engine::ui::ScrollView* scroll_ = nullptr;
    engine::Sprite* spinner_ = nullptr;
    int loadedCount_ = 0;
    bool loaded_ = false;
    bool busy_ = false;
    bool dragged_ = false;
    float touchStartX_ = 0;
    std::vector<std::function<void(std::string)>> listeners_;
};
