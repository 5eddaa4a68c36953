#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "content/CPerks.h"
#include "content/GunInfo.h"
#include "content/Stats_Perks.h"
#include "content/TExtra.h"
#include "content/TSkill.h"

// 0 when text is one of the list's elements, -1 when it is not.
int stringindex(const std::vector<std::string>& list, const std::string& text);

// One fighter's definition: a player hero, a story hero, a campaign enemy,
// a bot or an arena opponent. It owns its guns, skill lists, perk tiers and
// its own override record; an override record attached by a mission belongs
// to the mission and is never released here.
class UnitInfo {
public:
    static constexpr int fullCondition = 400;
    static constexpr int tierCount = 3;
    // Draws of one offered perk before falling back to a scan of the list.
    static constexpr int maxPerkDraws = 100;

    UnitInfo();
    ~UnitInfo();
    // The override record in force may point into the record itself.
    UnitInfo(const UnitInfo&) = delete;
    UnitInfo& operator=(const UnitInfo&) = delete;

    // Empty skill lists and own override record, zero stats, full condition.
    void init();
    // Battle stats from the class table at the given factor, and the active
    // skills rebuilt from the record's keys.
    void InitStats(float factor);
    // Called before the fighter is created; isPlayer only for the fighter
    // the player controls.
    void prepareForGame(bool isPlayer);
    void setupLevelStats(int level);
    void addExp(int amount);
    void addDeath();
    // One of the player's own twelve heroes ("hero1" .. "hero12").
    bool isMyTeam() const;
    // The chosen perk of tier 0, 1 or 2; the "none" row when there is none.
    const Stats_Perks* getEquippedPerk(int tier) const;
    // Three new tiers of two offers each from the class's perk lists, all
    // six different.
    void RandomPerks();
    // Draws one offer not yet in `taken` into slot 1 or 2 of the tier and
    // adds it to `taken`. A list with nothing left to offer gives the first
    // untaken key after maxPerkDraws draws, or "none".
    static void createPerk(std::vector<std::string>& taken, CPerks& tier, const Stats_Perks::List& list, int slot);

    TExtra& getExtra() { return *extra_; }
    const TExtra& getExtra() const { return *extra_; }
    // Puts a mission's record in force; null returns to the record's own.
    void attachExtra(TExtra* shared);

    int runAnim = 1;
    std::string look;
    std::string name;
    std::string killstreak;
    int level = 0;
    int team = 0; // 0 free-for-all, 1 the player's side, 2 the enemy side
    std::string trait;
    std::string flaw;
    std::string classKey;
    std::unique_ptr<GunInfo> primary;
    std::unique_ptr<GunInfo> secondary;
    std::string attachment;
    std::string equipment;
    int condition = fullCondition;
    float health = 0;
    float crit = 0;
    int armour = 0;
    int aim = 0;
    int mobile = 0;
    int aggro = 0;
    int frameA = 0;
    int frameB = 0;
    std::array<int, 4> lookNumbers{};
    TSkill activeSkills;
    // Perk keys held on top of the tiers; their stored values are not used.
    TSkill fixedSkills;
    float exp = 0;
    float matchExp = 0;
    float matchGold = 0;
    int deaths = 0;
    std::vector<CPerks> perkTiers; // empty or exactly three

private:
    std::unique_ptr<TExtra> ownExtra_;
    TExtra* extra_ = nullptr; // the record in force: ownExtra_ or a mission's
};
