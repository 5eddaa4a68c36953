#pragma once

#include <memory>
#include <string>

// One row of the arena ranking as the game server sent it. The name stays
// in the server's GBK; the page converts it for display.
class TRankList {
public:
    static constexpr int fieldCount = 5;
    // Title grades that have a title picture.
    static constexpr int firstTitle = 1;
    static constexpr int lastTitle = 10;

    // The row "rank_grade_userid_name_extra". Nothing for a row with fewer
    // fields, a number field that is not a whole number, or a grade without
    // a title picture.
    static std::unique_ptr<TRankList> fromRow(const std::string& row);
    static bool isTitle(int military) { return military >= firstTitle && military <= lastTitle; }

    int user_id = 0;
    std::string name;
    int rank = 0;
    int military = firstTitle;
    int extra = 0; // kept, not used
};
