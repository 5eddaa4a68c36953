/*
 * Formats the local date with zero-padded month and day; the two ad hooks are empty.
 */
#include "core/Adver.h"

#include "engine/Log.h"

#include <cstdio>
#include <ctime>

std::string Adver::getDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const int year = local.tm_year + 1900;
    engine::Log::info("year = " + std::to_string(year));
    char text[32];
    // tm_mon counts from 0, so January needs the +1 to print as 01.
    std::snprintf(text, sizeof text, "%d-%02d-%02d", year, local.tm_mon + 1, local.tm_mday);
    return text;
}

void Adver::adverAccessControl() {}

void Adver::showAdv() {}
