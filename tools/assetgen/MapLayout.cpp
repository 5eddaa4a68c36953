/*
 * Reads a map's text form, one command per line, into a MapLayout. parse strips comments, splits
 * the line into words and wraps them in a Line, then the first word picks a handler from
 * commands(), which checks the values and stores them in the layout. A bad line throws with its
 * source and number, so the caller never receives half a map. Letters that refer to a waypoint are
 * checked for form but not for existence, so a spawn may be written before its waypoint.
 */
#include "MapLayout.h"

#include <charconv>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>

namespace assetgen {
namespace {

// The words of one line with checked access. Word 0 is the command, so values count from 1, and
// every failed check throws through fail(). The source name is held by reference and must outlive
// the object.
class Line {
public:
    Line(std::vector<std::string> words, const std::string& source, int number)
        : words_(std::move(words)), source_(source), number_(number) {}

    int number() const { return number_; }
    std::size_t size() const { return words_.size(); }
    const std::string& word(std::size_t i) const {
        if (i >= words_.size()) fail("missing value " + std::to_string(i));
        return words_[i];
    }
    double number(std::size_t i) const {
        const std::string& text = word(i);
        double value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole word has to be used up, so "12px" is refused. from_chars ignores the locale
        // and takes no leading plus, so "+5" is refused too.
        if (error != std::errc() || end != text.data() + text.size()) fail("not a number: '" + text + "'");
        return value;
    }
    int whole(std::size_t i) const {
        const double value = number(i);
        // The value is compared, not the spelling: "3.0" passes as 3 and "3.5" fails.
        if (value != static_cast<int>(value)) fail("not a whole number: '" + word(i) + "'");
        return static_cast<int>(value);
    }
    char letter(std::size_t i) const {
        const std::string& text = word(i);
        if (text.size() != 1 || text[0] < 'a' || text[0] > 'z') fail("not a waypoint letter: '" + text + "'");
        return text[0];
    }
    int team(std::size_t i) const {
        const int value = whole(i);
        if (value < 0 || value > 2) fail("team must be 0, 1 or 2");
        return value;
    }
    std::vector<MapLayout::Point> points(std::size_t from) const {
        // At least two points are needed. The subtraction is unsigned, so `from` must not exceed
        // size(); callers pass 1, and a line always has its command word.
        if ((size() - from) % 2 != 0 || size() - from < 4) fail("expected x y pairs");
        std::vector<MapLayout::Point> out;
        for (std::size_t i = from; i < size(); i += 2) out.push_back({number(i), number(i + 1)});
        return out;
    }
    // The count includes the command word, which is why the message says one less: expectSize(5)
    // reports 4 expected values.
    void expectSize(std::size_t count) const {
        if (size() != count) fail("expected " + std::to_string(count - 1) + " values after '" + words_[0] + "'");
    }
    [[noreturn]] void fail(const std::string& message) const {
        throw std::runtime_error(source_ + ":" + std::to_string(number_) + ": " + message);
    }

private:
    std::vector<std::string> words_;
    const std::string& source_;
    int number_;
};

MapLayout::Shape rectShape(MapLayout::Shape::Kind kind, const Line& line, std::size_t from) {
    MapLayout::Shape shape;
    shape.kind = kind;
    shape.x = line.number(from);
    shape.y = line.number(from + 1);
    shape.w = line.number(from + 2);
    shape.h = line.number(from + 3);
    shape.line = line.number();
    if (shape.w <= 0 || shape.h <= 0) line.fail("width and height must be above 0");
    return shape;
}

// `from` is the index of the letters, followed by x, y, w and h. "jump" has them at 1, for 6 words
// in all; "action" names its action first, so they start at 2 and the line has 7.
MapLayout::ActionBox actionBox(const std::string& action, const Line& line, std::size_t from) {
    line.expectSize(from + 5);
    MapLayout::ActionBox box{action, line.word(from), line.number(from + 1), line.number(from + 2),
                             line.number(from + 3), line.number(from + 4), line.number()};
    for (char c : box.letters) {
        if (c < 'a' || c > 'z') line.fail("box letters must be waypoint letters");
    }
    if (box.w <= 0 || box.h <= 0) line.fail("width and height must be above 0");
    return box;
}

// "c", "c+40" or "c-40": a waypoint letter and an offset in x.
void addSpawn(MapLayout& map, const Line& line, int team, const std::string& word) {
    if (word.empty() || word[0] < 'a' || word[0] > 'z') line.fail("not a spawn: '" + word + "'");
    double dx = 0;
    if (word.size() > 1) {
        // from_chars accepts a minus but not a plus, so only the plus is skipped: "c+40" is read
        // from "40" and "c-40" from "-40". A bare "c" never gets here and keeps offset 0.
        const char* begin = word.data() + (word[1] == '+' ? 2 : 1);
        const auto [end, error] = std::from_chars(begin, word.data() + word.size(), dx);
        if (error != std::errc() || end != word.data() + word.size()) line.fail("bad spawn offset: '" + word + "'");
    }
    map.spawns.push_back({team, word[0], dx, line.number()});
}

using Command = std::function<void(MapLayout&, const Line&)>;

// Maps each command word to its handler; the table is built on the first call and shared
// afterwards. Handlers append in the order of the text, except "map" and "palette", where a later
// line replaces an earlier one.
const std::map<std::string, Command>& commands() {
    using Kind = MapLayout::Shape::Kind;
    static const std::map<std::string, Command> table{
        {"map", [](MapLayout& m, const Line& l) { l.expectSize(2); m.key = l.word(1); }},
        {"palette", [](MapLayout& m, const Line& l) { l.expectSize(2); m.palette = l.word(1); }},
        {"ground", [](MapLayout& m, const Line& l) {
             MapLayout::Shape shape;
             shape.kind = Kind::Ground;
             shape.points = l.points(1);
             shape.line = l.number();
             for (std::size_t i = 1; i < shape.points.size(); ++i) {
                 // Equal x is refused as well, so no ground segment is vertical or runs backwards.
                 // MapDescription relies on this to put its floor boxes under the line.
                 if (shape.points[i].x <= shape.points[i - 1].x) l.fail("ground points must go right");
             }
             m.shapes.push_back(shape);
         }},
        {"poly", [](MapLayout& m, const Line& l) {
             MapLayout::Shape shape;
             shape.kind = Kind::Polygon;
             shape.points = l.points(1);
             if (shape.points.size() < 3) l.fail("a polygon needs 3 points");
             shape.line = l.number();
             m.shapes.push_back(shape);
         }},
        {"block", [](MapLayout& m, const Line& l) { l.expectSize(5); m.shapes.push_back(rectShape(Kind::Block, l, 1)); }},
        {"clear", [](MapLayout& m, const Line& l) { l.expectSize(5); m.shapes.push_back(rectShape(Kind::Clear, l, 1)); }},
        {"paint", [](MapLayout& m, const Line& l) {
             l.expectSize(6);
             // The colour is word 1, so the rectangle starts at word 2.
             MapLayout::Shape shape = rectShape(Kind::Paint, l, 2);
             shape.colour = l.word(1);
             m.shapes.push_back(shape);
         }},
        {"wp", [](MapLayout& m, const Line& l) {
             l.expectSize(5);
             // Words are split at blanks and cannot be empty, so "-" stands for a waypoint without
             // links.
             const std::string links = l.word(4) == "-" ? "" : l.word(4);
             for (char c : links) {
                 if (c < 'a' || c > 'z') l.fail("links must be waypoint letters");
             }
             m.waypoints.push_back({l.letter(1), links, {l.number(2), l.number(3)}, l.number()});
         }},
        {"spawns", [](MapLayout& m, const Line& l) {
             const int team = l.team(1);
             if (l.size() < 3) l.fail("spawns needs a team and letters");
             // One line can place several spawns of a team: "spawns 1 a b+40" adds one at a and
             // one 40 px to the right of b.
             for (std::size_t i = 2; i < l.size(); ++i) addSpawn(m, l, team, l.word(i));
         }},
        {"pickup", [](MapLayout& m, const Line& l) {
             l.expectSize(5);
             m.pickups.push_back({l.word(1), l.whole(2), {l.number(3), l.number(4)}, l.number()});
         }},
        {"hold", [](MapLayout& m, const Line& l) { l.expectSize(3); m.holdPoints.push_back({l.number(1), l.number(2)}); }},
        {"flag", [](MapLayout& m, const Line& l) {
             l.expectSize(3);
             const int team = l.team(1);
             if (team == 0) l.fail("a flag belongs to team 1 or 2");
             m.flags.push_back({team, l.letter(2), l.number()});
         }},
        {"jump", [](MapLayout& m, const Line& l) { m.actionBoxes.push_back(actionBox("j", l, 1)); }},
        {"crouch", [](MapLayout& m, const Line& l) { m.actionBoxes.push_back(actionBox("c", l, 1)); }},
        {"action", [](MapLayout& m, const Line& l) { m.actionBoxes.push_back(actionBox(l.word(1), l, 2)); }},
        {"physbox", [](MapLayout& m, const Line& l) {
             if (l.size() != 5 && l.size() != 6) l.fail("physbox takes cx cy w h [degrees]");
             // The angle is the optional sixth word and defaults to 0.
             m.physBoxes.push_back({{l.number(1), l.number(2)}, l.number(3), l.number(4), l.size() == 6 ? l.number(5) : 0, l.number()});
         }},
        {"deco", [](MapLayout& m, const Line& l) {
             l.expectSize(4);
             // The empty name makes MapDescription number the slot itself, and false leaves it at
             // the written point instead of dropping it to the floor.
             m.slots.push_back({"", l.word(1), {l.number(2), l.number(3)}, false, l.number()});
         }},
        {"slot", [](MapLayout& m, const Line& l) {
             l.expectSize(5);
             m.slots.push_back({l.word(1), l.word(2), {l.number(3), l.number(4)}, false, l.number()});
         }},
        {"trigger", [](MapLayout& m, const Line& l) {
             l.expectSize(5);
             // The number goes through whole(), so "3.0" ends the name as "_3". True drops the
             // marker to the floor below its point.
             m.slots.push_back({l.word(1) + "_" + std::to_string(l.whole(2)), "Sprite/NodeGuideAction",
                                {l.number(3), l.number(4)}, true, l.number()});
         }},
        {"figure", [](MapLayout& m, const Line& l) {
             l.expectSize(4);
             m.slots.push_back({l.word(1), "Sprite/NodeSpawn", {l.number(2), l.number(3)}, true, l.number()});
         }},
    };
    return table;
}

} // namespace

MapLayout MapLayout::parse(const std::string& text, const std::string& source) {
    MapLayout map;
    std::istringstream lines(text);
    std::string raw;
    int number = 0;
    while (std::getline(lines, raw)) {
        // Counted before blank and comment lines are skipped, so errors give the line's real place
        // in the text.
        ++number;
        const std::size_t hash = raw.find('#');
        // Without a '#' the position is npos and substr keeps the whole line. Splitting at
        // whitespace also drops a carriage return at the end.
        std::istringstream words(raw.substr(0, hash));
        std::vector<std::string> tokens;
        for (std::string w; words >> w;) tokens.push_back(w);
        if (tokens.empty()) continue;
        const Line line(tokens, source, number);
        const auto command = commands().find(tokens[0]);
        if (command == commands().end()) line.fail("unknown command '" + tokens[0] + "'");
        command->second(map, line);
    }
    // Only the key is required here; a map with no waypoints or shapes still parses.
    if (map.key.empty()) throw std::runtime_error(source + ": no 'map' line");
    return map;
}

// Returns null for an unknown letter. The pointer goes into the waypoints vector, so adding
// waypoints can invalidate it. If a letter was written twice the first wins; the parser lets that
// through and MapDescription refuses it.
const MapLayout::Waypoint* MapLayout::waypoint(char letter) const {
    for (const Waypoint& w : waypoints) {
        if (w.letter == letter) return &w;
    }
    return nullptr;
}

} // namespace assetgen
