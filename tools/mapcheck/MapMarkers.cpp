/*
 * Turns the slots of a map's skeleton into typed lists of waypoints, spawns, pickups, flags, hold
 * points, triggers and action boxes. MapMarkers::read converts each slot to map coordinates and
 * hands it to Reader, which picks the kind by the display name and takes the details from the slot
 * name, split at underscores. A name that breaks its pattern adds a line to problems and reading
 * goes on, so one pass gathers them all.
 */
#include "MapMarkers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

#include "core/UT.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/Slot.h"

namespace mapcheck {
namespace {

constexpr std::array<std::string_view, 6> kPickupKinds{"health", "healthbig", "armor", "armorbig", "ammo", "ammobig"};
constexpr std::array<std::string_view, 6> kActions{"j", "c", "fc", "fp", "fd", "fx"};
constexpr std::array<std::string_view, 6> kSpeakers{"c", "h1", "h2", "h3", "e1", "e2"};
// Slot names and displays the battle turns into decorations.
constexpr std::array<std::string_view, 14> kDecorationSlots{
    "mc_light_right", "mc_light_left", "stick1", "stick2", "stick3", "stick4", "stick5", "stick6",
    "flash1", "flash2", "g_light1", "g_light2", "elevator", "door"};
constexpr std::array<std::string_view, 10> kDecorationDisplays{
    "Sprite/arrow", "Shape/light_bg", "Sprite/water_drop", "Sprite/hole_flaw", "Sprite/light",
    "Sprite/light2", "Sprite/water1", "Sprite/water2", "Sprite/water3", "Sprite/NodePhysBox_"};
constexpr std::array<std::string_view, 4> kBounceSlots{"bounce1", "bounce2", "bounce3", "bounce4"};
constexpr std::array<std::string_view, 4> kFigureSlots{"h_99", "i_97", "i_98", "i_99"};

template <std::size_t N>
bool among(const std::array<std::string_view, N>& list, const std::string& text) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

std::vector<std::string> parts(const std::string& text) {
    std::vector<std::string> out;
    UT::split(text, "_", out);
    return out;
}

bool isLetter(const std::string& text) { return text.size() == 1 && text[0] >= 'a' && text[0] <= 'z'; }

// True for an empty text too, which lets a waypoint have no links; action boxes test for that case
// themselves.
bool areLetters(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// The whole text must be a number, so "12a" is refused. A minus sign is accepted, so callers check
// the range, and out may be changed even when the result is false.
bool wholeNumber(const std::string& text, int& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

class Reader {
public:
    explicit Reader(MapMarkers& out) : out_(out) {}

    void slot(const std::string& s, const std::string& d, int x, int y, float scaleX, float scaleY) {
        const auto bad = [&](const std::string& why) { out_.problems.push_back("slot '" + s + "' (" + d + "): " + why); };
        // Nothing is checked of decorations, named slots and physics boxes.
        if (among(kDecorationSlots, s) || among(kBounceSlots, s) || among(kDecorationDisplays, d)) return;
        if (d == "Sprite/NodeGuideAction") {
            const auto p = parts(s);
            int step = 0;
            // Without a return here, a misnamed trigger is reported but still kept, so its
            // position gets checked as well.
            if (p.size() < 2 || !among(kSpeakers, p[0]) || !wholeNumber(p[1], step)) bad("not <speaker>_<step>");
            out_.triggers.push_back({s, x, y});
        } else if (d == "Sprite/NodeSpawn") {
            spawn(s, x, y, bad);
        } else if (d == "Sprite/NodeWaypoint") {
            const auto p = parts(s);
            // A refused waypoint is left out of the list, so links and spawns that name its letter
            // are reported later too.
            if (p.size() < 2 || !isLetter(p[0]) || !areLetters(p[1])) return bad("not <letter>_<links>");
            out_.waypoints.push_back({p[0][0], p[1], x, y});
        } else if (d == "Sprite/NodePickup") {
            const auto p = parts(s);
            int seconds = 0;
            if (p.size() < 2 || !among(kPickupKinds, p[0]) || !wholeNumber(p[1], seconds) || seconds <= 0) {
                return bad("not <kind>_<seconds>");
            }
            out_.pickups.push_back({s, x, y});
        } else if (d == "Sprite/NodeAiAction") {
            const auto p = parts(s);
            if (p.size() < 2 || !among(kActions, p[0]) || p[1].empty() || !areLetters(p[1])) {
                return bad("not <action>_<letters>");
            }
            // The size follows the slot's scale and is cut to whole pixels: a scale of 2.5 both
            // ways gives 182 by 172. The slot's position serves as the box's top left corner.
            out_.actionBoxes.push_back({p[0], p[1], x, y, static_cast<int>(scaleX * 73), static_cast<int>(scaleY * 69)});
        } else if (d == "Sprite/NodeHoldpoint") {
            out_.holdPoints.push_back({s, x, y});
        } else if (d == "Sprite/NodeCtfFlag") {
            const auto p = parts(s);
            int team = 0;
            if (p.size() < 3 || !isLetter(p[0]) || !wholeNumber(p[2], team)) return bad("not <letter>__<team>");
            // Any number other than 1 is stored as team 2.
            out_.flags.push_back({p[0][0], team == 1 ? 1 : 2, x, y});
        } else if (d != "Sprite/NodePhysBox") {
            // An unlisted display is reported rather than skipped, so a mistyped marker does not
            // vanish silently.
            bad("unknown marker");
        }
    }

private:
    template <class Bad>
    void spawn(const std::string& s, int x, int y, const Bad& bad) {
        // These names look like spawns with a team, and "h_99" would fail the range test below.
        if (among(kFigureSlots, s)) return;
        const auto p = parts(s);
        int team = 0;
        if (!isLetter(p[0])) return bad("not <letter> or <letter>_<team>");
        // The team is read only from names of three characters or more: "a" is team 0, "a_2" is
        // team 2 and "a_3" is refused.
        if (s.size() >= 3 && (p.size() < 2 || !wholeNumber(p[1], team) || team < 0 || team > 2)) {
            return bad("the team part is not 0, 1 or 2");
        }
        out_.spawns.push_back({s, p[0][0], team, x, y});
    }

    MapMarkers& out_;
};

} // namespace

MapMarkers MapMarkers::read(const engine::skeleton::Armature& description, int originX, int originY) {
    MapMarkers markers;
    Reader reader(markers);
    for (const engine::skeleton::Slot* slot : description.getSlots()) {
        const auto t = slot->getSetupTransform();
        const int x = static_cast<int>(std::trunc(t.x)) + originX;
        // The skeleton's y grows downward and the map's upward, hence the sign. The fraction is
        // dropped toward zero before the origin is added: t.y of -120.6 with an origin of 40 gives
        // 160.
        const int y = static_cast<int>(std::trunc(-t.y)) + originY;
        reader.slot(slot->getName(), slot->getFirstDisplayName(), x, y, t.scaleX, t.scaleY);
    }
    return markers;
}

// Null when no waypoint has the letter, and the first one when it is repeated. The pointer leads
// into the waypoints vector, so it holds only until that vector changes.
const MapMarkers::Waypoint* MapMarkers::waypoint(char letter) const {
    const auto it = std::find_if(waypoints.begin(), waypoints.end(), [&](const Waypoint& w) { return w.letter == letter; });
    return it == waypoints.end() ? nullptr : &*it;
}

} // namespace mapcheck
