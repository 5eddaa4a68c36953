/*
 * Checks the heroes that Stats_Classes::newHero generates from a class key, a variant and a name:
 * random bots, armed enemies, fixed story heroes and developers. The content tables are built once
 * for the suite and the random generator is reseeded before each test, so the draws repeat from
 * run to run. Most tests make a hero, compare its fixed fields directly and pass the drawn ones to
 * shared helpers that check ranges or membership in the tables. Two tests seed the generator
 * themselves to pin how many draws are made and in what order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "PlayerStateFixture.h"
#include "battle/MatchSettings.h"
#include "content/CPerks.h"
#include "content/GunInfo.h"
#include "content/Stats_Classes.h"
#include "content/Stats_Guns.h"
#include "content/Stats_Perks.h"
#include "content/UnitInfo.h"
#include "core/SD.h"
#include "core/UT.h"

namespace {

class GenerationTest : public ::testing::Test {
protected:
    // Runs once, before the first test object and its assets member exist. The tests only read
    // these tables, so they can share them.
    static void SetUpTestSuite() {
        SD::Init();
        Stats_Guns::Init();
        Stats_Perks::Init();
        Stats_Classes::Init();
    }

    // Without a fresh seed the draws of a test would depend on which tests ran before it.
    void SetUp() override { srand48(11); }

    static bool inList(const Stats_Perks::List& list, const std::string& key) {
        return std::any_of(list.begin(), list.end(), [&](const Stats_Perks* row) { return row->key == key; });
    }

    static bool isPairKey(const tagStr2& pair, const std::string& key) {
        return key == pair.first || key == pair.second;
    }

    static const Stats_Classes& row(const std::string& classKey) { return *Stats_Classes::getItemOb(classKey); }

    // The set drops repeats, so its size also tells whether the keys evil1 to evil12 gave twelve
    // different names.
    static std::set<std::string> villainNames() {
        std::set<std::string> names;
        for (int i = 1; i <= 12; ++i) names.insert(UT::getConfStr("evilNames", "evil" + std::to_string(i)));
        return names;
    }

    // Only the first three entries count as bot names. The list must hold at least three, or the
    // iterators would run past its end.
    static bool isBotName(const std::string& name) {
        const auto& names = MatchSettings::heroNames;
        return std::find(names.begin(), names.begin() + 3, name) != names.begin() + 3;
    }

    // Both ends of each range are allowed. The bounds match the irand calls replayed in
    // SharedStepsDrawInTheirOrder, so a change to one needs the same change in the other.
    static void expectLookNumbersInRange(const UnitInfo& hero) {
        EXPECT_GE(hero.lookNumbers[0], 1);
        EXPECT_LE(hero.lookNumbers[0], 3);
        EXPECT_GE(hero.lookNumbers[1], 1);
        EXPECT_LE(hero.lookNumbers[1], 8);
        EXPECT_GE(hero.lookNumbers[2], 1);
        EXPECT_LE(hero.lookNumbers[2], 12);
        EXPECT_GE(hero.lookNumbers[3], 1);
        EXPECT_LE(hero.lookNumbers[3], 6);
    }

    // Three tiers offer two perks each. Collecting all the offers in one set leaves six entries
    // only if no perk appears twice, within a tier or across tiers. No choice may have been made
    // yet.
    static void expectRandomTiers(const UnitInfo& hero) {
        ASSERT_EQ(hero.perkTiers.size(), 3u);
        std::set<std::string> offers;
        for (const CPerks& tier : hero.perkTiers) {
            EXPECT_EQ(tier.choice, CPerks::choiceNone);
            offers.insert(tier.first);
            offers.insert(tier.second);
        }
        EXPECT_EQ(offers.size(), 6u);
    }

    // The entries of randAiRarity are themselves rarities, so the value is searched for and not
    // used as an index.
    static bool isAiRarity(int rarity) {
        const std::vector<int>& weights = SD::randAiRarity;
        return std::find(weights.begin(), weights.end(), rarity) != weights.end();
    }

    // Weapons of the class's first types at bot rarities (the primary only
    // when it is random too), an attachment and an equipment item.
    static void expectEquippedBot(const UnitInfo& hero, bool randomPrimary = true) {
        // The class is read from the hero and not from the caller, so this also works where the
        // variant replaced the requested class. A failed ASSERT leaves just this helper; the
        // calling test goes on.
        const Stats_Classes& cls = row(hero.classKey);
        ASSERT_NE(hero.primary, nullptr);
        ASSERT_NE(hero.secondary, nullptr);
        EXPECT_EQ(Stats_Guns::getItemOb(hero.primary->name)->type, cls.primaryTypes[0]);
        EXPECT_EQ(Stats_Guns::getItemOb(hero.secondary->name)->type, cls.secondaryTypes[0]);
        // With randomPrimary false the primary's rarity passes unchecked here, and the caller
        // compares it with its own fixed value.
        EXPECT_TRUE(!randomPrimary || isAiRarity(hero.primary->rarity)) << hero.primary->rarity;
        EXPECT_TRUE(isAiRarity(hero.secondary->rarity)) << hero.secondary->rarity;
        EXPECT_EQ(hero.primary->level, 1);
        EXPECT_EQ(hero.secondary->level, 1);
        EXPECT_TRUE(inList(Stats_Perks::weapAr, hero.attachment)) << hero.attachment;
        EXPECT_TRUE(inList(Stats_Perks::armorAr, hero.equipment)) << hero.equipment;
    }

    // Built anew with each test object, so the search path is in place during SetUp and the test
    // body and is restored afterwards. The villain names are looked up through it.
    testsupport::GameAssetsInPath assets;
};

TEST_F(GenerationTest, PlainCallGivesARandomEngineer) {
    // Repeating the call covers different draws from the one seed; the fields compared with
    // constants must hold whatever was drawn.
    for (int i = 0; i < 20; ++i) {
        const auto hero = Stats_Classes::newHero("", "", "");
        EXPECT_EQ(hero->classKey, "eng");
        EXPECT_TRUE(isBotName(hero->name)) << hero->name;
        EXPECT_TRUE(isPairKey(row("eng").traits, hero->trait)) << hero->trait;
        EXPECT_TRUE(isPairKey(row("eng").killstreaks, hero->killstreak)) << hero->killstreak;
        EXPECT_TRUE(inList(Stats_Perks::flawAr, hero->flaw)) << hero->flaw;
        expectRandomTiers(*hero);
        expectLookNumbersInRange(*hero);
        EXPECT_EQ(hero->primary, nullptr);
        EXPECT_EQ(hero->secondary, nullptr);
        EXPECT_EQ(hero->attachment, "");
        EXPECT_EQ(hero->equipment, "");
        EXPECT_EQ(hero->look, "");
        EXPECT_EQ(hero->level, 1);
        EXPECT_EQ(hero->condition, 400);
        EXPECT_FLOAT_EQ(hero->exp, 0);
        EXPECT_FLOAT_EQ(hero->health, 85);
        EXPECT_EQ(hero->frameA, 81);
        EXPECT_EQ(hero->frameB, 81);
        // The trait is not just named on the hero: it is already in force, at the value in its
        // perk row.
        EXPECT_FLOAT_EQ(hero->activeSkills.getSkill(hero->trait), Stats_Perks::getItemOb(hero->trait)->value);
    }
}

TEST_F(GenerationTest, BotNamesComeFromTheFirstThree) {
    std::set<std::string> names;
    // A hundred draws for three names leave ample room for each to turn up, and comparing whole
    // sets also catches a fourth name.
    for (int i = 0; i < 100; ++i) names.insert(Stats_Classes::newHero("", "", "")->name);
    EXPECT_EQ(names, (std::set<std::string>{"Rodriguez", "Volkov", "Kafka"}));
}

TEST_F(GenerationTest, VillainNamesComeFromTheTwelveKeys) {
    const std::set<std::string> expected = villainNames();
    // Checked first because keys that resolved to the same text would shrink the expected set and
    // weaken the comparison below.
    ASSERT_EQ(expected.size(), 12u);
    std::set<std::string> drawn;
    // 400 draws over twelve names come to about 33 for each, so a name that is missing points to
    // the selection and not to chance.
    for (int i = 0; i < 400; ++i) drawn.insert(MatchSettings::getRandEvilName());
    EXPECT_EQ(drawn, expected);
}

TEST_F(GenerationTest, AClassKeyAsVariantSetsTheClass) {
    // The variant is itself a class key and wins over the class in the first argument: eng is
    // asked for, but frames, health and trait all come from nin.
    const auto hero = Stats_Classes::newHero("eng", "nin", "");
    EXPECT_EQ(hero->classKey, "nin");
    EXPECT_TRUE(isPairKey(row("nin").traits, hero->trait));
    EXPECT_EQ(hero->frameA, 61);
    EXPECT_EQ(hero->frameB, 61);
    EXPECT_FLOAT_EQ(hero->health, 75);
    EXPECT_EQ(hero->primary, nullptr);
    expectRandomTiers(*hero);
}

TEST_F(GenerationTest, GivenClassAndNameAreKeptByOrdinaryVariants) {
    // An ordinary variant replaces neither the class nor the name, and gives no guns, in contrast
    // to the enemy variants further down.
    const auto hero = Stats_Classes::newHero("med", "hitman", "Zed");
    EXPECT_EQ(hero->classKey, "med");
    EXPECT_EQ(hero->name, "Zed");
    EXPECT_EQ(hero->primary, nullptr);
    expectRandomTiers(*hero);
}

TEST_F(GenerationTest, AGivenNameStillTakesItsDraw) {
    unsigned short seed[3] = {1, 2, 3};
    seed48(seed);
    const auto unnamed = Stats_Classes::newHero("", "", "");
    // The next raw draw serves as a probe of the generator's position. If both calls leave the
    // same value here, they used the same number of draws.
    const long afterUnnamed = lrand48();
    // seed48 only reads the array, so the same three numbers bring back the same starting state
    // for the second call.
    seed48(seed);
    const auto named = Stats_Classes::newHero("", "", "Zed");
    EXPECT_EQ(lrand48(), afterUnnamed);
    EXPECT_EQ(named->name, "Zed");
    // These are drawn after the name. Had the given name skipped its draw, each of them would have
    // taken the number meant for the step before it and could differ.
    EXPECT_EQ(named->trait, unnamed->trait);
    EXPECT_EQ(named->flaw, unnamed->flaw);
    EXPECT_EQ(named->lookNumbers, unnamed->lookNumbers);
}

TEST_F(GenerationTest, SharedStepsDrawInTheirOrder) {
    unsigned short seed[3] = {4, 5, 6};
    seed48(seed);
    const auto hero = Stats_Classes::newHero("", "", "");
    // Rewinds the generator so that the lines below repeat by hand the draws newHero has just
    // made. Their order is what is being tested: moving one shifts the numbers for all that
    // follow.
    seed48(seed);
    const auto& names = MatchSettings::heroNames;
    // The cast cuts the fraction off, so a draw of 2.7 picks index 2, the last of the three bot
    // names.
    const std::string name = names[static_cast<std::size_t>(UT::rand(0, 3))];
    const std::string trait = static_cast<int>(UT::rand(0, 2)) == 0 ? "turret1" : "turret2";
    const int flaws = static_cast<int>(Stats_Perks::flawAr.size());
    const std::string flaw = Stats_Perks::flawAr[static_cast<std::size_t>(UT::rand(0, static_cast<float>(flaws)))]->key;
    // The killstreak is drawn after the flaw, not next to the trait, although both are picks from
    // a pair belonging to the class.
    const std::string streak = static_cast<int>(UT::rand(0, 2)) == 0 ? "rockettur" : "dualtur";
    std::array<int, 4> looks{};
    // The fourth look number is drawn before the other three, so this order must not be tidied
    // into index order.
    looks[3] = UT::irand(1, 6);
    looks[0] = UT::irand(1, 3);
    looks[1] = UT::irand(1, 8);
    looks[2] = UT::irand(1, 12);
    EXPECT_EQ(hero->name, name);
    EXPECT_EQ(hero->trait, trait);
    EXPECT_EQ(hero->flaw, flaw);
    EXPECT_EQ(hero->killstreak, streak);
    EXPECT_EQ(hero->lookNumbers, looks);
}

TEST_F(GenerationTest, NinjaEnemyIgnoresClassAndName) {
    const auto villains = villainNames();
    // Class and name are passed on purpose, to show that this variant overrides both: jug becomes
    // nin and the name becomes a villain's.
    const auto hero = Stats_Classes::newHero("jug", "eNin", "Zed");
    EXPECT_EQ(hero->classKey, "nin");
    EXPECT_TRUE(villains.count(hero->name)) << hero->name;
    EXPECT_EQ(hero->trait, "stealth_");
    EXPECT_EQ(hero->killstreak, "smoke");
    EXPECT_TRUE(inList(Stats_Perks::flawAr, hero->flaw));
    EXPECT_EQ(hero->lookNumbers[3], 4);
    EXPECT_EQ(hero->frameA, 61);
    EXPECT_EQ(hero->frameB, 61);
    expectEquippedBot(*hero);
    expectRandomTiers(*hero);
    // A nonzero value shows that the fixed trait was also put in force, not only written to the
    // trait field.
    EXPECT_NE(hero->activeSkills.getSkill("stealth_"), 0);
}

TEST_F(GenerationTest, MercenaryEnemy) {
    const auto hero = Stats_Classes::newHero("", "eMer", "");
    EXPECT_EQ(hero->classKey, "mer");
    EXPECT_TRUE(villainNames().count(hero->name));
    EXPECT_EQ(hero->trait, "boots");
    EXPECT_EQ(hero->killstreak, "akimbo");
    EXPECT_EQ(hero->frameA, 151);
    EXPECT_EQ(hero->frameB, 151);
    // The fourth look number is held only to its range here, while the ninja, medic and elite
    // tests expect exact values for it.
    expectLookNumbersInRange(*hero);
    expectEquippedBot(*hero);
}

TEST_F(GenerationTest, MedicEnemyHasFixedSkills) {
    const auto hero = Stats_Classes::newHero("", "eMed", "");
    EXPECT_EQ(hero->classKey, "med");
    EXPECT_EQ(hero->trait, "aura");
    EXPECT_EQ(hero->killstreak, "armor");
    EXPECT_EQ(hero->lookNumbers[3], 6);
    // The two frames differ for this medic, 1 and 11, whereas the other enemy variants tested here
    // use one number for both.
    EXPECT_EQ(hero->frameA, 1);
    EXPECT_EQ(hero->frameB, 11);
    ASSERT_EQ(hero->fixedSkills.size(), 3u);
    for (const char* skill : {"regen1", "regen2", "streak_"}) {
        // A fixed skill is stored as 1, which marks it as present; the strength that takes effect
        // is the perk row's value, found in activeSkills.
        EXPECT_FLOAT_EQ(hero->fixedSkills.getSkill(skill), 1) << skill;
        EXPECT_FLOAT_EQ(hero->activeSkills.getSkill(skill), Stats_Perks::getItemOb(skill)->value) << skill;
    }
    expectEquippedBot(*hero);
}

TEST_F(GenerationTest, EliteEnemiesByDigit) {
    // Indexed by the digit at the end of the variant: eEli2, for instance, has fourth look number
    // 5 and carries the Pulse Rifle.
    const int fourthLooks[] = {2, 6, 5, 1, 3};
    for (int digit = 0; digit < 5; ++digit) {
        const auto hero = Stats_Classes::newHero("", "eEli" + std::to_string(digit), "");
        EXPECT_EQ(hero->classKey, "eli") << digit;
        EXPECT_TRUE(villainNames().count(hero->name)) << digit;
        EXPECT_EQ(hero->trait, "coating_") << digit;
        EXPECT_TRUE(isPairKey(row("eli").killstreaks, hero->killstreak)) << digit;
        EXPECT_EQ(hero->lookNumbers[3], fourthLooks[digit]) << digit;
        EXPECT_EQ(hero->frameA, 31) << digit;
        EXPECT_EQ(hero->frameB, 31) << digit;
        // The primary follows from the digit and has rarity 0, so the helper is told not to expect
        // a bot rarity for it. The secondary is still checked as a random one.
        expectEquippedBot(*hero, false);
        EXPECT_EQ(hero->primary->name, Stats_Guns::getFocusFromType(10, digit)->name) << digit;
        EXPECT_EQ(hero->primary->rarity, 0) << digit;
        EXPECT_EQ(hero->primary->level, 1) << digit;
        expectRandomTiers(*hero);
    }
    EXPECT_EQ(Stats_Classes::newHero("", "eEli2", "")->primary->name, "Pulse Rifle");
}

TEST_F(GenerationTest, NearEliteKeysAreOrdinaryVariants) {
    // Each key misses the elite form in one way: a digit above 4, no digit, two digits, a
    // character that is not a digit, and a lower-case first E. All must fall back to an unarmed
    // engineer with a bot name.
    for (const char* variant : {"eEli5", "eEli", "eEli00", "eEli-", "eeli1"}) {
        const auto hero = Stats_Classes::newHero("", variant, "");
        EXPECT_EQ(hero->classKey, "eng") << variant;
        EXPECT_TRUE(isBotName(hero->name)) << variant;
        EXPECT_EQ(hero->primary, nullptr) << variant;
    }
}

TEST_F(GenerationTest, EnemyVariantIsAnArmedVillainOfTheGivenClass) {
    const auto plain = Stats_Classes::newHero("", "enemy", "");
    EXPECT_EQ(plain->classKey, "eng");
    EXPECT_EQ(plain->look, "hero5");
    EXPECT_TRUE(villainNames().count(plain->name));
    expectEquippedBot(*plain);
    expectRandomTiers(*plain);
    // The variant keeps the class it is given but not the name: gun stays, with its frame 41,
    // while Zed gives way to a villain.
    const auto gunslinger = Stats_Classes::newHero("gun", "enemy", "Zed");
    EXPECT_EQ(gunslinger->classKey, "gun");
    EXPECT_NE(gunslinger->name, "Zed");
    EXPECT_EQ(gunslinger->frameA, 41);
    expectEquippedBot(*gunslinger);
}

TEST_F(GenerationTest, StoryHeroesAreFixed) {
    // One expected hero per row. The six tier entries are stored flat as pairs, so the offers of
    // tier t stand at 2t and 2t + 1; tier 1 of $eng is aim2 and regen2.
    struct Story {
        const char* variant;
        const char* name;
        const char* classKey;
        const char* trait;
        const char* flaw;
        const char* killstreak;
        int fourthLook;
        int frame;
        std::array<const char*, 6> tiers;
    };
    // clang-format off
    const Story stories[] = {
        {"$eng", "Nathan", "eng", "turret2", "status0", "rockettur", 2, 161, {"aim1", "regen1", "aim2", "regen2", "aim3", "luck1"}},
        {"$sni", "Jyn", "sni", "magnet", "detect0", "wallhack", 4, 171, {"focus", "length1", "killsteal", "streak1", "sacrifice", "streak2"}},
        {"$jug", "Tower", "jug", "deflect", "tired0", "element", 4, 181, {"burn1", "status1", "explo1", "will", "head1", "adren"}},
        {"$mer", "Dex", "mer", "boots", "streak0", "akimbo", 1, 191, {"pickup1", "theif", "rage", "will", "sacrifice", "self1"}},
        {"$med", "Mayday", "med", "aura", "head0", "heal", 5, 201, {"regen1", "detect1", "regen2", "exp1", "adren", "gold1"}},
        {"$gun", "Calamity", "gun", "gunplay", "detect0", "rofboost", 6, 211, {"streak2", "spawn1", "focus", "gold1", "sacrifice", "length1"}},
        {"$eli", "Fatale", "eli", "energy", "pickup0", "firebeam", 2, 221, {"self1", "will", "status1", "explo1", "burn1", "head1"}},
        {"$nin", "Evelynn", "nin", "stealth", "aim0", "shuriken", 4, 231, {"damage1", "killsteal", "luck1", "rage", "adren", "sacrifice"}},
    };
    // clang-format on
    for (const Story& story : stories) {
        // The same foreign class and name go in for each story, so a row passes only if the
        // variant's own values win. For $jug the class happens to agree, and there only the name
        // shows it.
        const auto hero = Stats_Classes::newHero("jug", story.variant, "Zed");
        EXPECT_EQ(hero->name, story.name) << story.variant;
        EXPECT_EQ(hero->classKey, story.classKey) << story.variant;
        EXPECT_EQ(hero->trait, story.trait) << story.variant;
        EXPECT_EQ(hero->flaw, story.flaw) << story.variant;
        EXPECT_EQ(hero->killstreak, story.killstreak) << story.variant;
        EXPECT_EQ(hero->lookNumbers[3], story.fourthLook) << story.variant;
        EXPECT_EQ(hero->frameA, story.frame) << story.variant;
        EXPECT_EQ(hero->frameB, story.frame) << story.variant;
        // Must stop the test on failure, because the loop below indexes three tiers without
        // checking.
        ASSERT_EQ(hero->perkTiers.size(), 3u) << story.variant;
        for (std::size_t tier = 0; tier < 3; ++tier) {
            EXPECT_EQ(hero->perkTiers[tier].first, story.tiers[2 * tier]) << story.variant << tier;
            EXPECT_EQ(hero->perkTiers[tier].second, story.tiers[2 * tier + 1]) << story.variant << tier;
            EXPECT_EQ(hero->perkTiers[tier].choice, CPerks::choiceNone) << story.variant << tier;
        }
        EXPECT_EQ(hero->primary, nullptr) << story.variant;
        EXPECT_EQ(hero->secondary, nullptr) << story.variant;
        EXPECT_EQ(hero->attachment, "") << story.variant;
        EXPECT_EQ(hero->equipment, "") << story.variant;
        EXPECT_EQ(hero->level, 1) << story.variant;
        // Health is compared with the class stat at level 1, so a balance change in the table
        // needs no edit here.
        EXPECT_FLOAT_EQ(hero->health, Stats_Classes::getStat(1, story.classKey, "health")) << story.variant;
        // The flaw works like the trait: it is in force from the start, at its perk row's value.
        EXPECT_FLOAT_EQ(hero->activeSkills.getSkill(story.flaw), Stats_Perks::getItemOb(story.flaw)->value);
    }
}

TEST_F(GenerationTest, DevelopersCarryTheirOwnGuns) {
    // Both guns are named in the row, so they are compared by name here and not by class type as
    // in expectEquippedBot.
    struct Developer {
        const char* variant;
        const char* name;
        const char* classKey;
        const char* killstreak;
        int frame;
        const char* primary;
        const char* secondary;
    };
    const Developer developers[] = {
        {"corvel", "Corvel", "nin", "dualtur", 242, "Intervention", "Desert Eagle"},
        {"vosk", "Vosk", "mer", "rockettur", 241, "R870", "Katana"},
    };
    for (const Developer& dev : developers) {
        const auto hero = Stats_Classes::newHero("", dev.variant, "Zed");
        EXPECT_EQ(hero->name, dev.name);
        EXPECT_EQ(hero->classKey, dev.classKey);
        EXPECT_EQ(hero->trait, "bomb");
        EXPECT_EQ(hero->killstreak, dev.killstreak);
        EXPECT_TRUE(inList(Stats_Perks::flawAr, hero->flaw));
        EXPECT_EQ(hero->lookNumbers[3], 1);
        EXPECT_EQ(hero->frameA, dev.frame);
        EXPECT_EQ(hero->frameB, dev.frame);
        ASSERT_NE(hero->primary, nullptr);
        ASSERT_NE(hero->secondary, nullptr);
        EXPECT_EQ(hero->primary->name, dev.primary);
        EXPECT_EQ(hero->secondary->name, dev.secondary);
        for (const GunInfo* gun : {hero->primary.get(), hero->secondary.get()}) {
            // Both guns have the fixed rarity 3, whereas bot guns draw theirs from randAiRarity.
            EXPECT_EQ(gun->rarity, 3) << dev.variant;
            EXPECT_EQ(gun->level, 1) << dev.variant;
            EXPECT_NE(gun->stats, nullptr) << dev.variant;
        }
        // Only the guns, the trait and the killstreak are fixed; attachment, equipment, flaw and
        // perk tiers are checked just for membership or distinctness, as for a bot.
        EXPECT_TRUE(inList(Stats_Perks::weapAr, hero->attachment));
        EXPECT_TRUE(inList(Stats_Perks::armorAr, hero->equipment));
        expectRandomTiers(*hero);
    }
}

} // namespace
