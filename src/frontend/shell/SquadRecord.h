#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "battle/MatchSettings.h"

class UnitInfo;

// The arena squad hero record: 26 characters of thirteen two-character
// decimal fields read by position (hero, level, two guns of row, level and
// rarity, three perk tier choices, attachment, equipment), and the bot a
// record stands for. A squad on the wire is its records joined by "_".
class SquadRecord {
public:
    static constexpr std::size_t length = 26;
    static constexpr int fieldCount = 13;
    static constexpr int noChoice = -1;

    enum Field {
        hero,
        level,
        gun1,
        gun1Level,
        gun1Rarity,
        gun2,
        gun2Level,
        gun2Rarity,
        tier1,
        tier2,
        tier3,
        attachment,
        equipment,
    };
    using Fields = std::array<int, fieldCount>;

    SquadRecord() = delete;

    // The fields of a record whose every value lies in its table; nothing for
    // a record of another length, a field that is not a number, or a hero,
    // level, gun row, rarity, perk choice or list position out of range.
    static std::optional<Fields> read(const std::string& record);
    // The bot of a record; null when read refuses it.
    static std::unique_ptr<UnitInfo> makeBot(const std::string& record);
    // One bot per sound record of the reply, in reply order. Damaged records
    // are left out; `who` names the caller in the one log line they get.
    static MatchSettings::Squad readSquad(const std::string& reply, const std::string& who);

private:
    static bool inTables(const Fields& fields);
    static std::string perkKey(const Fields& fields, int tier);
};
