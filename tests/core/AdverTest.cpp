/*
 * Checks the form of the date string and the single log line written along with it.
 */
#include "core/Adver.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

TEST(AdverTest, DateIsYearMonthDayAndTheYearIsLogged) {
    std::vector<std::string> lines;
    engine::Log::setSink([&](engine::LogLevel, const std::string& text) { lines.push_back(text); });
    const std::string date = Adver::getDate();
    // Reset before the first ASSERT, which returns early on failure and would leave a sink that
    // refers to the destroyed local vector.
    engine::Log::resetSink();

    std::smatch parts;
    ASSERT_TRUE(std::regex_match(date, parts, std::regex(R"((\d{4,})-(\d\d)-(\d\d))"))) << date;
    EXPECT_GE(std::stoi(parts[2]), 1);
    EXPECT_LE(std::stoi(parts[2]), 12);
    EXPECT_GE(std::stoi(parts[3]), 1);
    EXPECT_LE(std::stoi(parts[3]), 31);
    EXPECT_EQ(lines, std::vector<std::string>{"year = " + parts[1].str()});
}

} // namespace
