#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>

class GunInfo;
class Stats_Perks;
class UnitInfo;

// The player's state, kept process-wide in static members and stored in the
// engine's stored settings as plain text, one value per key: integers in
// decimal, lists as values each followed by "|". The keys, value forms and
// defaults are a saved-game format; every operation saves what it changed
// at once and flushes it.
class gVar {
public:
    gVar() = delete;

    static constexpr int heroCount = 12;
    static constexpr int skillCount = 6;
    static constexpr int heroWpCount = 4; // primary, secondary, attachment, equipment
    static constexpr int gunSlotCount = 150;
    static constexpr int perkListCount = 2;
    static constexpr int perkSlotCount = 60;
    static constexpr int bpCapacity = 70;
    static constexpr int stageCount = 60;
    static constexpr int lineUpRowCount = 61;
    static constexpr int lineUpSize = 5;
    static constexpr int arenaLineUp = 60;
    static constexpr int storeMirrorSize = 10;
    static constexpr int confCount = 5;
    static constexpr int guideStoryCount = 20;
    static constexpr int achieveRewardCount = 14;
    static constexpr int achieveDataCount = 4;
    static constexpr int newGuyStepCount = 41;
    static constexpr int maxRarity = 5;
    // A saved money value below this is repaired to repairedMoney at start.
    static constexpr int lowestMoney = -1000;
    static constexpr int repairedMoney = 1000;

    // Hero slot states.
    static constexpr int heroLocked = -1;
    static constexpr int heroOwned = 0;
    static constexpr int heroOnTrial = 1;
    // Skill states.
    static constexpr int skillLocked = -1;
    static constexpr int skillUnlocked = 0;
    static constexpr int skillActive = 1;
    // Places of gVar::hero_wp.
    static constexpr int wpPrimary = 0;
    static constexpr int wpSecondary = 1;
    static constexpr int wpAttachment = 2;
    static constexpr int wpEquipment = 3;
    // Achievement counters.
    static constexpr int achieveStreaks = 0;
    static constexpr int achieveKills = 1;
    static constexpr int achieveMoneySpent = 2;
    static constexpr int achieveGoldSpent = 3;
    // Currencies of the price tables.
    static constexpr int payGold = 0;
    static constexpr int paySkillMoney = 1;
    static constexpr int payHeroMoney = 2;

    template <class T, std::size_t N>
    using Row = std::array<T, N>;
    using HeroInts = Row<int, heroCount>;

    // ---- stored members ----
    static int gold;
    static int money;
    static int deposit;
    static int military; // the arena title grade, read and written by the arena page
    static int boxBullet;
    static int boxBlood;
    static int user_id;
    static int district;
    static int update_gift_125;
    static int shootMode; // 0 automatic aim, 1 manual aim
    static int buyHeroGift;
    static int buyValueGift;
    // [0] map particles, [1] music, [2] sound effects and voices, [3] screen
    // shake, [4] gore.
    static Row<int, confCount> game_conf;
    static Row<int, guideStoryCount> guide_story;
    static HeroInts hero_unlock;
    static HeroInts hero_status;
    static HeroInts hero_exp;
    static Row<int, achieveRewardCount> achieveAcceptReward;
    static HeroInts hero_level;
    static Row<Row<int, skillCount>, heroCount> hero_skill;
    // Inventory slots per hero: guns in the gun arrays, perks in perks[0]
    // and perks[1]; -1 empty.
    static Row<Row<int, heroWpCount>, heroCount> hero_wp;
    static Row<int, achieveDataCount> achieveData;
    static Row<int, gunSlotCount> guns_id;
    static Row<int, gunSlotCount> guns_lvl; // -1 marks a free slot
    static Row<int, gunSlotCount> guns_star;
    static Row<Row<int, perkSlotCount>, perkListCount> perks;
    static int bpBuilt_num;
    static Row<int, bpCapacity> bpBuilt;
    static Row<int, stageCount> stages; // -1 not open, 0 open, 1..3 best difficulty cleared
    // Rows 0-59 per stage, 60 the arena; 0 empty, h + 1 hero h, -(h + 1)
    // hero h as the leader.
    static Row<Row<int, lineUpSize>, lineUpRowCount> array_list;
    static int reward_box_money;
    static Row<int, storeMirrorSize> mall_guns; // -1 an empty row
    static Row<int, storeMirrorSize> mall_guns_lvl;
    static Row<int, storeMirrorSize> mall_guns_star;
    static int currNewguy;
    static Row<int, newGuyStepCount> newGuyStep;

    // ---- members that are not stored ----
    // One record per hero slot, null while the slot is locked.
    static Row<std::unique_ptr<UnitInfo>, heroCount> heroes;
    static std::string version;
    static int release;
    static int platform;
    static int daily_times;
    static int daily_today;
    static int supportAdver;
    static bool needUpdateGold;
    static bool is_first_login;
    static std::string runningScene;

    // ---- fixed hero tables ----
    static const Row<std::string, heroCount> def_hero_cls;
    static const Row<std::string, heroCount> def_hero_trait;
    static const Row<std::string, heroCount> def_hero_flawn;
    static const Row<std::string, heroCount> def_hero_streak;
    static const HeroInts def_hero_star;
    static const HeroInts def_hero_unlockNum;
    static const HeroInts def_hero_unlocktype; // payGold or payHeroMoney
    static const Row<Row<int, skillCount>, heroCount> def_hero_upgrade;
    static const Row<int, skillCount> def_hero_skill_unlockNum;
    static const Row<int, skillCount> def_hero_skill_unlocktype; // payGold or paySkillMoney
    static constexpr int effects_arc_num = 2;
    static const Row<std::string, effects_arc_num> effects_arc;

    // ---- codec ----
    static void SaveIntData(const std::string& key, int n);
    // Missing or empty text gives 0. Text that is not a whole decimal int
    // leaves out as it was.
    static void LoadIntData(const std::string& key, int& out);
    static void setValueVectorByKey(const std::string& key, std::span<const int> values);
    // All or nothing: the array changes only when the stored text holds
    // exactly values.size() numbers (text after the last "|" is ignored).
    // False, with the array untouched, for a missing key or a bad list.
    static bool getValueVectorByKey(const std::string& key, std::span<int> values);

    // ---- whole-state saves and load ----
    static void saveData();
    static void saveRestData();
    // A list that is missing or unreadable keeps its value, except those
    // that would open or grant something: stages load as a first run leaves
    // them, skills locked, hero references and inventories empty.
    static void loadData();

    // ---- store mirror ----
    static void storeItem2LoadLocal();
    static void loadLocal2StoreItem();

    // ---- first run and start-up ----
    // Every member back to its value before any load, the hero records
    // freed (process start, tests).
    static void reset();
    // A first run only for a missing marker or one reading as 0 the way
    // atoi reads it; other damage keeps the played state.
    static void checkFirstTime();
    static void InitFirstGameData();
    static void Init();

    // ---- currencies ----
    static void addGold(int n);
    static void addMoney(int n);
    // False, with the "cuterror" toast and the "warning" sound and nothing
    // changed, when the balance does not cover n.
    static bool cutGold(int n);
    static bool cutMoney(int n);
    static void setAchieve(int index, int n);

    // ---- hero slots ----
    static std::unique_ptr<UnitInfo> createHeroInfo(int hero, int level, int exp, int condition);
    // Grants the hero (first run, rewards): no price is taken.
    static void unlockHero(int hero);
    // Pays the hero's price from the price tables, then unlocks it; false
    // and nothing changed when the payment is refused.
    static bool hireHero(int hero);
    static void tryHero(int hero);
    static void tryOverHero();
    static void equpHeroWp(int hero, int place, int slot);
    // Empty name and level 0 for an owned hero without a gun in that hand.
    static std::string getHeroGun(int hero, int hand, int& outLevel);
    static int getHeroTopLevel();
    static int getHeroCount();
    static void reloadSkillData(int hero);
    // The perk row at `position` of skill slot `skill`'s tier list (slots
    // 0-1 tier 0, 2-3 tier 1, 4-5 tier 2); the "none" row for a position
    // the list lacks.
    static const Stats_Perks* skillPerk(int skill, int position);
    // False and nothing changed when the payment is refused.
    static bool unlockSkill(int hero, int skill);

    // ---- inventory ----
    static int InsertGun(int id, int star, int level);
    static void saveGunData();
    static void SellGun(int slot);
    static int getGunCost(const std::string& name, int star, int level);
    static int InsertPerk(int list, int id);
    static void sellPerk(int list, int slot);
    static int getItemCost(const std::string& key);
    static void insertBp(int row);
    static std::span<const int> builtBlueprints();

    // ---- stages and line-ups ----
    static int getStageSize();
    // The index opened, or -1 when every stage is open.
    static int push_stages(int value);
    static void array_battle(int row, int hero, bool add);
    static void selectMode(int mode);

    // ---- other ----
    static int getEffectFrames(const std::string& name);
    static bool checkEffectArc(const std::string& name);
    static void makeTestData();
    static void log(const std::string& text);

    // The hero's record built afresh from the stored state (none while locked);
    // every gun is a new record, so its modification bits are drawn again.
    static void rebuildHero(int hero);

private:
    // Saves made while a scope is open reach storage with one flush when
    // the outermost scope closes.
    class SaveScope {
    public:
        SaveScope();
        ~SaveScope();
        SaveScope(const SaveScope&) = delete;
        SaveScope& operator=(const SaveScope&) = delete;
    };

    static void flushUnlessDeferred();
    static int flushDeferral;
    static bool flushPending;

    static bool holdsGun(int slot);
    static bool holdsPerk(int list, int slot);
    static std::unique_ptr<GunInfo> gunOfSlot(int slot);
    static std::string perkKeyOfSlot(int list, int slot);
    static bool pay(int price, int currency);
    static void refusePayment();
    static void grantHero(int hero, int state);
    static void equipStartingGun(int hero, int hand);
    // Writes one stored member (gold, hero_unlock, ...) under its stored key.
    static void saveStored(const void* member);
    static void saveHeroWp();
    static void saveLineUps();
    static void dropHeroReferences(int place, int slot);
    static void repairLoadedState();
};
