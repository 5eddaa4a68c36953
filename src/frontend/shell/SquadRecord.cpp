/*
 * Turns fixed-width squad records into bots. read cuts a record into numbers and lets inTables
 * check each one against its table; makeBot then uses them as indexes without checking again. Any
 * new path to perkKey, makeGun or listKey must therefore go through read first. readSquad applies
 * this to a whole reply and drops only the records that fail.
 */
#include "frontend/shell/SquadRecord.h"

#include <cstddef>
#include <vector>

#include "content/CPerks.h"
#include "content/GunInfo.h"
#include "content/Stats_Guns.h"
#include "content/Stats_Misc.h"
#include "content/Stats_Perks.h"
#include "content/UnitInfo.h"
#include "core/Data2.h"
#include "core/HttpNode.h"
#include "core/UT.h"
#include "core/gVar.h"
#include "engine/Log.h"

namespace {

constexpr std::size_t kFieldWidth = 2;

// The lowest value is included and the count is not. The count is cast to int so that -1 compares
// as a negative number and not as a huge unsigned one.
bool within(int value, int lowest, std::size_t count) {
    return value >= lowest && value < static_cast<int>(count);
}

bool isLevel(int value) { return value >= 1 && value <= Stats_Misc::maxLvl; }
bool isRarity(int value) { return value >= 0 && value <= Data2::maxStar; }

// The tier is used as an index unchecked and must be 0, 1 or 2.
const Stats_Perks::List& tierList(int tier) {
    static const Stats_Perks::List* const kLists[] = {&Stats_Perks::perk0Ar, &Stats_Perks::perk1Ar,
                                                      &Stats_Perks::perk2Ar};
    return *kLists[tier];
}

std::unique_ptr<GunInfo> makeGun(int row, int level, int rarity) {
    return std::make_unique<GunInfo>(Stats_Guns::itemAr[static_cast<std::size_t>(row)]->name, level, rarity, true);
}

// A negative position means nothing was chosen and gives an empty key.
std::string listKey(const Stats_Perks::List& list, int position) {
    return position < 0 ? "" : list[static_cast<std::size_t>(position)]->key;
}

} // namespace

std::optional<SquadRecord::Fields> SquadRecord::read(const std::string& record) {
    // The exact length guarantees that every field below has both its characters. Field i starts
    // at character 2 * i, so the attachment, field 11, is read from character 22.
    if (record.size() != length) return std::nullopt;
    Fields fields{};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::optional<int> value = UT::parseWholeInt(std::string_view(record).substr(i * kFieldWidth, kFieldWidth));
        if (!value) return std::nullopt;
        fields[i] = *value;
    }
    if (!inTables(fields)) return std::nullopt;
    return fields;
}

bool SquadRecord::inTables(const Fields& f) {
    // The hero is checked first because it indexes the upgrade table further down.
    if (!within(f[hero], 0, gVar::heroCount) || !isLevel(f[level])) return false;
    for (const Field gun : {gun1, gun2}) {
        // The level and rarity are reached as gun + 1 and gun + 2, so they must stay right behind
        // each gun in the Field enum.
        if (!within(f[gun], 0, Stats_Guns::itemAr.size()) || !isLevel(f[gun + 1]) || !isRarity(f[gun + 2]))
            return false;
    }
    for (int tier = 0; tier < UnitInfo::tierCount; ++tier) {
        const int choice = f[tier1 + tier];
        if (choice == noChoice) continue;
        if (choice != 0 && choice != 1) return false;
        // Each hero's row holds two perks per tier side by side: tier 1 with choice 1 reads column
        // 3. The perk number found there is checked too, since it indexes the tier's list.
        const int perk = gVar::def_hero_upgrade[static_cast<std::size_t>(f[hero])][static_cast<std::size_t>(2 * tier + choice)];
        if (!within(perk, 0, tierList(tier).size())) return false;
    }
    // The lower bound is noChoice, so -1 passes here and an empty slot is valid.
    return within(f[attachment], noChoice, Stats_Perks::weapAr.size()) &&
           within(f[equipment], noChoice, Stats_Perks::armorAr.size());
}

// Repeats the lookup of inTables without its checks, so the fields must come from read. An
// unchosen tier gives "none", unlike listKey, which gives an empty string.
std::string SquadRecord::perkKey(const Fields& f, int tier) {
    const int choice = f[tier1 + tier];
    if (choice == noChoice) return "none";
    const int perk = gVar::def_hero_upgrade[static_cast<std::size_t>(f[hero])][static_cast<std::size_t>(2 * tier + choice)];
    return tierList(tier)[static_cast<std::size_t>(perk)]->key;
}

std::unique_ptr<UnitInfo> SquadRecord::makeBot(const std::string& record) {
    const std::optional<Fields> read = SquadRecord::read(record);
    if (!read) return nullptr;
    const Fields& f = *read;
    const auto h = static_cast<std::size_t>(f[hero]);
    auto bot = std::make_unique<UnitInfo>();
    bot->classKey = gVar::def_hero_cls[h];
    bot->level = f[level];
    bot->flaw = gVar::def_hero_flawn[h];
    bot->trait = gVar::def_hero_trait[h];
    bot->killstreak = gVar::def_hero_streak[h];
    bot->condition = UnitInfo::fullCondition;
    // Every tier gets an entry, chosen or not, so an entry's position stays equal to its tier.
    for (int tier = 0; tier < UnitInfo::tierCount; ++tier) bot->perkTiers.emplace_back(perkKey(f, tier), "none", 1);
    bot->attachment = listKey(Stats_Perks::weapAr, f[attachment]);
    bot->equipment = listKey(Stats_Perks::armorAr, f[equipment]);
    bot->primary = makeGun(f[gun1], f[gun1Level], f[gun1Rarity]);
    bot->secondary = makeGun(f[gun2], f[gun2Level], f[gun2Rarity]);
    // Look keys count from 1: hero 0 becomes "hero1". The key also serves as the name when no
    // display name is configured.
    bot->look = "hero" + std::to_string(f[hero] + 1);
    const std::string shown = UT::getConfStr("heroname", bot->look);
    bot->name = shown.empty() ? bot->look : shown;
    // InitStats comes last, once the level, perks and guns are all set.
    bot->InitStats(1.0f);
    return bot;
}

MatchSettings::Squad SquadRecord::readSquad(const std::string& reply, const std::string& who) {
    std::vector<std::string> records;
    UT::split(reply, "_", records);
    MatchSettings::Squad squad;
    int damaged = 0;
    std::string firstDamaged;
    for (const std::string& record : records) {
        // Empty pieces, such as one after a closing "_", are skipped and not counted as damaged.
        if (record.empty()) continue;
        if (auto bot = makeBot(record)) {
            // Only the first bad record is kept as a sample, while the counter covers them all, so
            // a reply with many bad records still writes one warning.
            squad.push_back(std::move(bot));
        } else if (damaged++ == 0) {
            firstDamaged = record;
        }
    }
    if (damaged > 0) {
        engine::Log::warning(who + ": left out " + std::to_string(damaged) +
                             " damaged squad records, first: " + HttpNode::replyForLog(firstDamaged));
    }
    return squad;
}
