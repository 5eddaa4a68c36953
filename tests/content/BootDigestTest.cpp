/*
 * Pins the challenge squads that a start-up produces, by writing every hero out as text and
 * comparing that text or its hash. Both tests put the random generator in its process-start state,
 * build the tables and then read the squads. That order matters because building the tables uses
 * up the draws.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "PlayerStateFixture.h"
#include "content/CPerks.h"
#include "content/GunInfo.h"
#include "content/Stats_Guns.h"
#include "content/Stats_Missions.h"
#include "content/UnitInfo.h"
#include "core/gVar.h"

namespace {

// A missing gun still writes a dash, so the two weapon slots cannot be confused. A gun that is
// present must have a row in the gun table, whose index is printed.
void writeGun(std::ostringstream& out, const GunInfo* gun) {
    if (!gun) {
        out << " -";
        return;
    }
    out << ' ' << Stats_Guns::getItemOb(gun->name)->index << ':' << gun->level << ':' << gun->rarity << ':'
        << gun->modBits;
}

// Field order and separators are part of the pinned hash, so changing either here changes the
// expected value even when the squads stay the same.
void writeHero(std::ostringstream& out, const UnitInfo& hero) {
    out << hero.classKey << '|' << hero.name << '|' << hero.look << '|' << hero.level << '|';
    for (const int number : hero.lookNumbers) out << number << ',';
    out << hero.frameA << ',' << hero.frameB << '|' << hero.trait << '|' << hero.flaw << '|' << hero.killstreak << '|';
    for (const CPerks& tier : hero.perkTiers) out << tier.first << '/' << tier.second << ',';
    out << '|' << hero.attachment << '|' << hero.equipment << '|';
    writeGun(out, hero.primary.get());
    writeGun(out, hero.secondary.get());
    out << '|' << hero.getExtra().startKills << '\n';
}

// Everything the start-up draws decide about the challenge squads.
std::string squadDigestText() {
    std::ostringstream out;
    for (const Stats_Missions* row : Stats_Missions::chalAr) {
        out << '#' << row->index << '\n';
        for (const auto& hero : row->squad) writeHero(out, *hero);
    }
    return out.str();
}

std::uint64_t fnv1a(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ULL;
    // Unsigned bytes keep characters above 127 from being sign-extended before the XOR; the
    // product wraps at 64 bits, as FNV-1a expects.
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    return hash;
}

TEST(BootDigestTest, ChallengeSquadsAfterABootAreFixed) {
    const testsupport::GameAssetsInPath assets;
    const int savedRelease = gVar::release;
    gVar::release = 1;
    testsupport::resetToProcessStartDraws();
    testsupport::buildBootTables();
    gVar::release = savedRelease;

    // The first enemy spelled out, so a change shows where it starts.
    const std::string text = squadDigestText();
    // The search starts at 3 to step over the newline after "#4" and stops at the end of the first
    // hero's line.
    EXPECT_EQ(text.substr(0, text.find('\n', 3) + 1),
              "#4\nmed|Ash Varga|hero6|1|1,1,6,6,1,11|aura|aim0|armor|pickup1/theif,will/status1,streak2/gold1,|bzap|"
              "exp1| 38:1:2:0 7:1:4:8|0\n");
    EXPECT_EQ(fnv1a(text), 0xb30755ed00501919ULL) << text;
}

TEST(BootDigestTest, TheSameBootGivesTheSameSquads) {
    const testsupport::GameAssetsInPath assets;
    testsupport::resetToProcessStartDraws();
    testsupport::buildBootTables();
    const std::string first = squadDigestText();
    testsupport::resetToProcessStartDraws();
    testsupport::buildBootTables();
    EXPECT_EQ(squadDigestText(), first);
    // Another seed has to change the text, or the equality above would say nothing about the
    // draws.
    srand48(1);
    testsupport::buildBootTables();
    EXPECT_NE(squadDigestText(), first);
}

} // namespace
