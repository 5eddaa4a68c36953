#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class GunInfo;
class UnitInfo;

// Run-time game data that is not stored: the stage being played, the coming
// squad, the rarity weight lists, the gun store and a few display settings.
// The store is mirrored into the player state (gVar::mall_guns ...) on every
// change. SD owns the guns of its lists.
class SD {
public:
    SD() = delete;

    static constexpr int storeSize = 10;
    static constexpr int body2AimerLength = 150;
    // Squad codes: "JXQ3[" + count + four check digits + heroes + "]".
    static constexpr const char* squadCodePrefix = "JXQ3[";
    static constexpr int squadCodeHeroLength = 23;
    static constexpr int squadCodeMaxHeroes = 5;

    static int curStage;
    static int curDiff;
    static std::vector<int> squad; // hero slots, -1 for empty places
    static float soloTired;
    static std::vector<std::unique_ptr<GunInfo>> mapItem;
    static bool justHired;
    static std::vector<int> bpClasses;
    static int graphPart;
    // Weight lists: a draw takes the entry at a uniformly random position.
    static std::vector<int> randRarity;
    static std::vector<int> randAiRarity;
    static std::vector<int> randStoreRarity;
    static std::vector<int> randHighRarity;
    // The gun store, newest row first.
    static std::vector<std::unique_ptr<GunInfo>> storeItems;
    // Bag of weapon types 0..10 the store rows draw their type from.
    static std::vector<int> storeOrder;
    static std::string squadCode;
    static int squadCodeTot;

    static void Init();
    // 0 for an empty list.
    static int drawRarity(const std::vector<int>& weights);
    static int getHighestLevel();

    // Appends the types 0..10 to the bag and shuffles the whole bag.
    static void addStoreBag();
    static void createStore();
    static void nextStoreRow();
    static void createStoreRow(int count);

    // One character per value 0..219 (code value + 36); other values are
    // clamped into that range. Counted values add to squadCodeTot.
    static std::string cc(int value, bool count);
    static int cc2(const std::string& text, std::size_t pos, bool count);
    // Writes the heroes of SD::squad into SD::squadCode.
    static void createSquadCode();
    // The heroes of a code written by createSquadCode; out is filled only
    // when the code is well formed and its check value matches.
    static bool readSquadCode(const std::string& text, std::vector<std::unique_ptr<UnitInfo>>& out);

    static int checkDaily();
    static void newGame();
    static void saveGame();
    static void loadGame();

private:
    static int takeStoreType();
    static void shuffleStoreOrder();
    static std::unique_ptr<GunInfo> makeStoreRow(int topLevel);
    static std::string heroCode(const UnitInfo& hero);
    static std::unique_ptr<UnitInfo> readHero(const std::string& text, std::size_t pos);
};
