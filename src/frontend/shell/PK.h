#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/MatchSettings.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "frontend/shell/TRankList.h"

class HeroNode;

// The arena page (home page 6): the player's arena standing, the ranking
// from which an opponent is picked, the arena line-up, and the fight
// records. The arena statics are process-wide; every page creation parses
// the ranking reply the home scene kept in resultStr and forgets the chosen
// opponent. A fight asks the server for the opponent's squad, builds bots
// from its hero records and loads the arena stage.
class PK : public engine::Layer {
public:
    static constexpr int unranked = -99999;
    static constexpr int noOpponent = -1;
    static constexpr int freeFights = 10;
    // Players ranked worse than this may not pick the top ranks.
    static constexpr int topRankFloor = 20;
    static constexpr int topRanks = 3;
    static constexpr int shownHeroes = 5;

    // ---- arena statics ----
    static int rank_id;
    static std::string name; // UTF-8
    // The title grade, kept by the player state under "military".
    static int& military;
    static int todaytimes;
    static int score;
    static int rate;
    static std::string resultStr;
    static std::vector<std::unique_ptr<TRankList>> rank_list;
    static int dest_user_id;
    static int dest_rank_id;
    static std::string dest_name;

    static PK* Create();
    using engine::Layer::init;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Fills the arena statics and the ranking from a ranking reply. A token
    // that fails its checks is left out and logged; the player's data only
    // replaces the statics when all of it reads.
    static void parseRanking(const std::string& reply);

    // The start of a fight against the chosen opponent: refused without
    // one, asks for the price once the free fights are used.
    static void fight();
    // Sends the fight request, no checks.
    static void fight2();
    // Money price of the next fight once the free fights are used.
    static int getCost();

    static bool sortRank(const TRankList& a, const TRankList& b) { return a.rank > b.rank; }
    static bool sortHero(int a, int b) { return a > b; }

    void arrayAction();
    void showPK();
    void addRank();
    void showHero();
    // Builds the records panel from the records of a records reply.
    void showRecord(std::vector<std::string>* records);

    const std::vector<engine::ui::Button*>& rowButtons() const { return rowButtons_; }
    const std::vector<HeroNode*>& heroFigures() const { return heroes_; }
    engine::Sprite* recordPanel() const { return recordPanel_; }
    engine::ui::ScrollView* rankScroll() const { return rankScroll_; }
    engine::ui::ScrollView* recordScroll() const { return recordScroll_; }
    engine::Label* nameLabel() const { return nameLabel_; }
    engine::Label* nameShadow() const { return nameShadow_; }

private:
    // A picture placed by its lower-left corner.
    static engine::Sprite* addPicture(engine::Node* parent, const std::string& picture, float x, float y, int z = 0);
    // A vertical list with bounce, placed by its lower-left corner.
    static engine::ui::ScrollView* addList(engine::Node* parent, engine::Size view, float innerHeight,
                                           engine::Vec2 at);
    static void parsePlayerData(const std::string& token);
    static void onEnemySquadReply(const std::string& reply);
    static void startArenaBattle(MatchSettings::Squad squad);

    void buildView();
    void addButtonBar(engine::Node* parent);
    void addRankRow(engine::Node* parent, const TRankList& row, int index);
    void pickOpponentRow(int row);
    void requestRecords();
    void onFightRecordReply(const std::string& reply);
    void addRecordRow(engine::Node* parent, const std::vector<std::string>& fields, float y);
    void closeRecords();
    void openScoreShop();
    void rename();
    void onRenameDone(const std::string& newName);

    bool built_ = false;
    engine::Label* nameShadow_ = nullptr;
    engine::Label* nameLabel_ = nullptr;
    engine::ui::Button* renameButton_ = nullptr;
    std::vector<HeroNode*> heroes_;
    engine::ui::Button* setLineUpButton_ = nullptr;
    std::vector<engine::ui::Button*> rowButtons_;
    engine::ui::ScrollView* rankScroll_ = nullptr;
    engine::Sprite* recordPanel_ = nullptr;
    engine::ui::ScrollView* recordScroll_ = nullptr;
    engine::Sprite* noRecords_ = nullptr;
};
