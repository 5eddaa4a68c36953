#pragma once

#include <string>

// Ad hooks of the start-up scenes and the pause layer, and a date helper.
class Adver {
public:
    Adver() = delete;

    // Today's local date as "year-mm-dd"; logs the year.
    static std::string getDate();
    // Ads are switched by the server's ad flag alone: both hooks do nothing.
    static void adverAccessControl();
    static void showAdv();
};
