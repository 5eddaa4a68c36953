#pragma once

#include <string>

// The arena page. For now only the opponents of the fight under way: the
// player's and the opponent's arena ranks, the opponent's user id and both
// arena names, which the end of an arena fight reports; the player's arena
// points, and the last ranking reply as the home scene received it.
class PK {
public:
    static int rank_id;
    static int dest_user_id;
    static int dest_rank_id;
    static std::string name;
    static std::string dest_name;
    static int score;
    static std::string resultStr;
};
