#include "frontend/shell/PK.h"

int PK::rank_id = 0;
int PK::dest_user_id = 0;
int PK::dest_rank_id = 0;
std::string PK::name;
std::string PK::dest_name;
int PK::score = 0;
std::string PK::resultStr;
