/*
 * Most of these helpers compute their result from the arguments alone. The others reach outside:
 * the random ranges draw from Math2, getSecTime and getOscillation read the director's frame
 * clock, getConfStr reads a dictionary file and visitUrl logs and sends a request. The heading
 * functions work as a chain: getRotation turns two points into degrees, fixRotation folds the
 * result by one turn, and xMoveToRot and yMoveToRot split a heading into a step.
 */
#include "core/UT.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>

#include "core/HttpNode.h"
#include "core/Math2.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"

namespace {

constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;
constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;

float radians(float deg) {
    return deg * kPi / 180.0f;
}

} // namespace

float UT::rand(float a, float b) {
    return a + Math2::random0_1() * (b - a);
}

// The + 1 gives b a share as large as the other values: irand(3, 5) with a draw of 0.5 adds
// int(1.5) = 1 and returns 4.
int UT::irand(int a, int b) {
    return a + static_cast<int>(Math2::random0_1() * static_cast<float>(b - a + 1));
}

int UT::coinFlip(int a, int b, float p) {
    return Math2::random0_1() < p ? a : b;
}

int UT::getPosNegSign(float) {
    return 1;
}

std::string UT::intToString(int n) {
    std::ostringstream out;
    out << n;
    return out.str();
}

int UT::stringToInt(const std::string& text) {
    // strtol instead of atoi: same reading, but defined for out-of-range text.
    const long value = std::strtol(text.c_str(), nullptr, 10);
    // Where long has 64 bits, strtol can return values no int holds; clamping first keeps the cast
    // from wrapping them.
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

std::optional<int> UT::parseWholeInt(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Requiring stop == end refuses trailing text such as "12x". from_chars skips no spaces and
    // takes no plus sign, so " 5" and "+5" are refused too.
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::string UT::floatToString(float x) {
    std::ostringstream out;
    out << x;
    return out.str();
}

std::string UT::get0Str(int n) {
    return n <= 9 ? "0" + intToString(n) : intToString(n);
}

int UT::getPosChar(const std::string& letter) {
    if (letter.size() != 1 || letter[0] < 'a' || letter[0] > 'z') return 0;
    return letter[0] - 'a';
}

int UT::intToBit(int n) {
    if (n <= 1) return 1;
    if (n > 32) return 0;
    // The shift is unsigned because n = 32 sets the top bit, which a signed 1 << 31 could
    // overflow; the cast then gives the lowest int.
    return static_cast<int>(std::uint32_t{1} << (n - 1));
}

float UT::getPythagorean(float a, float b) {
    return std::sqrt(a * a + b * b);
}

float UT::getDist(float x1, float y1, float x2, float y2) {
    return getPythagorean(x1 - x2, y1 - y2);
}

float UT::xMoveToRot(float deg, float speed) {
    // The degree factor is rounded, so the sine of 180 degrees would come out slightly off zero
    // and a straight move would drift sideways.
    if (deg == 0 || deg == 180 || deg == -180) return 0;
    return std::sin(deg * kDegToRad) * speed;
}

float UT::yMoveToRot(float deg, float speed) {
    if (deg == 90 || deg == -90) return 0;
    return -std::cos(deg * kDegToRad) * speed;
}

float UT::fixRotation(float r) {
    if (r > 180) r -= 360;
    if (r < -180) r += 360;
    return r;
}

// Sign of the shorter turn from a to b. From 170 to -170 the difference -340 folds to 20, so the
// turn is 1, across the 180 mark. Equal angles give -1.
int UT::rotateDirection(float a, float b) {
    return fixRotation(b - a) > 0 ? 1 : -1;
}

// Passed to xMoveToRot and yMoveToRot, the result steps from (x1, y1) toward (x2, y2): for (0, 10)
// and (0, 0) the heading is 0 and the step is (0, -speed).
float UT::getRotation(float x1, float y1, float x2, float y2) {
    const float dx = x1 - x2;
    const float dy = y1 - y2;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Equal points have no heading; 0 keeps NaN out of the callers' angles.
    if (length == 0) return 0;
    // Rounding can push the quotient just past 1 or -1, where acos returns NaN.
    const float c = std::clamp(dx / length, -1.0f, 1.0f);
    // acos covers half a turn only, so a negative dy takes the mirrored angle from the other half.
    const float t = dy < 0 ? kTwoPi - std::acos(c) : std::acos(c);
    return fixRotation(t * 180 / kPi - 90);
}

float UT::rotBounceOff(float r, float x1, float y1, float x2, float y2) {
    return fixRotation(r - fixRotation(r - getRotation(x1, y1, x2, y2)) + 180);
}

bool UT::inBox(float px, float py, float x, float y, float w, float h) {
    // Sorting the two edges lets w or h be negative; a point exactly on an edge is outside.
    const auto strictlyBetween = [](float v, float e1, float e2) {
        return std::min(e1, e2) < v && v < std::max(e1, e2);
    };
    return strictlyBetween(px, x, x + w) && strictlyBetween(py, y - h, y);
}

// With lo above hi the result is hi, since the upper test runs last; std::clamp leaves that case
// undefined.
float UT::clamp(float v, float lo, float hi) {
    if (v < lo) v = lo;
    if (v > hi) v = hi;
    return v;
}

bool UT::between(float v, float lo, float hi) {
    return lo <= v && v <= hi;
}

void UT::getXY(engine::Vec2 a, engine::Vec2 b, int speed, float& outX, float& outY) {
    const engine::Vec2 d = b - a;
    float angle = std::atan2(d.y, d.x) * kRadToDeg;
    // atan2 gives -180..180; moving the negative half up lets the quadrant tests below use 0..360.
    if (angle < 0) angle += 360;
    const float s = static_cast<float>(speed);

    // The axes; every direction between them is set below. A zero vector
    // counts as +x.
    outX = s;
    outY = 0;
    if (angle == 90) {
        outX = 0;
        outY = s;
    } else if (angle == 180) {
        outX = -s;
    } else if (angle == 270) {
        outX = 0;
        outY = -s;
    }

    // With speed 5 from (0, 0) to (3, 4) the angle is about 53.13, so outX is about 3 and outY
    // about -4.
    if (angle > 0 && angle < 90) {
        outX = s * std::cos(radians(angle));
        outY = -s * std::sin(radians(angle));
    } else if (angle > 90 && angle < 180) {
        const float t = radians(180 - angle);
        outX = -s * std::cos(t);
        outY = -s * std::sin(t);
    } else if (angle > 180 && angle < 270) {
        const float t = radians(270 - angle);
        outX = -s * std::sin(t);
        outY = s * std::cos(t);
    } else if (angle > 270 && angle < 360) {
        const float t = radians(360 - angle);
        outX = s * std::cos(t);
        outY = s * std::sin(t);
    }
}

// The divisor is the number of gaps between steps: step 3 of 5 from 10 to 50 gives 10 + 40 / 4 * 2
// = 30. Steps outside 1..steps extrapolate.
float UT::getLinearRange(float step, float steps, float from, float to) {
    if (steps <= 1) return from;
    return from + (to - from) / (steps - 1) * (step - 1);
}

// Squaring both gap counts keeps the end points and slows the start: step 3 of 5 from 10 to 50
// gives 10 + 40 / 16 * 4 = 20.
float UT::getCurvedRange(float step, float steps, float from, float to) {
    if (steps <= 1) return from;
    return from + (to - from) / ((steps - 1) * (steps - 1)) * ((step - 1) * (step - 1));
}

int UT::getSecTime() {
    // The frame clock, not the wall clock, so a run of the same frames
    // repeats; whole milliseconds, keeping the low 32 bits as a wrapping counter.
    const double millis = std::round(engine::Director::getInstance()->getTotalTime() * 1000);
    // Going through 64 unsigned bits makes the wrap defined; casting a double beyond the int range
    // straight to int is not. The counter repeats after 2^32 ms, about 49.7 days.
    return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(millis)));
}

// freq is in radians per second, because 0.001 turns milliseconds into seconds, while phase is an
// offset in milliseconds.
float UT::getOscillation(float freq, float amp, float phase) {
    return amp * std::cos((static_cast<float>(getSecTime()) + phase) * freq * 0.001f);
}

void UT::split(const std::string& text, const std::string& separators, std::vector<std::string>& out) {
    std::string piece;
    for (const char c : text) {
        if (separators.find(c) != std::string::npos) {
            // Neighbouring separators give an empty piece: "a||b" split at "|" appends "a", "" and
            // "b".
            out.push_back(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    out.push_back(piece);
}

std::string UT::replaceString(std::string text, const std::string& from, const std::string& to) {
    if (from.empty()) return text;
    // The search goes on behind the inserted text, so a `to` that contains `from` cannot loop: "a"
    // to "aa" turns "ba" into "baa".
    for (std::size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size())) {
        text.replace(pos, 1, to);
    }
    return text;
}

std::string UT::getConfStr(const std::string& file, const std::string& key) {
    const std::string name = "conf/" + file + ".xml";
    const engine::ValueMap dictionary = engine::FileUtils::getInstance()->getValueMapFromFile(name);
    const auto found = dictionary.find(key);
    if (found != dictionary.end()) return found->second.asString();
    // A missing file has been reported by the file layer already.
    if (!dictionary.empty()) engine::Log::warnOnce(name + ":" + key, "text not found: " + key + " in " + name);
    return {};
}

void UT::visitUrl(const std::string& query) {
    const std::string url = HttpNode::serverAddress(query);
    engine::Log::info("UT: report " + url);
    engine::HttpClient::getInstance()->sendAndForget(url);
}
