#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Types.h"

// Stateless helpers used all over the game: conversions, random ranges,
// headings and distances, level scaling, splitting and text lookup.
// Angles are degrees; headings follow the game's convention (0 points
// toward negative y, -90 toward +x).
class UT {
public:
    UT() = delete;

    // Random ranges, drawn through Math2::random0_1.
    static float rand(float a, float b);
    // a..b inclusive for a <= b.
    static int irand(int a, int b);
    static int coinFlip(int a, int b, float p);

    // Always 1; kept so hit tests can multiply by a sign.
    static int getPosNegSign(float x);

    static std::string intToString(int n);
    // Leading decimal number as atoi reads it; 0 without one. Values beyond
    // the int range saturate.
    static int stringToInt(const std::string& text);
    // The whole text as a decimal int; nothing for empty text, any other
    // character, or a value beyond the int range.
    static std::optional<int> parseWholeInt(std::string_view text);
    static std::string floatToString(float x);
    // Two digits for 0..9 ("05"); a "0" is put before any n of 9 or less.
    static std::string get0Str(int n);
    // "a".."z" give 0..25, anything else 0.
    static int getPosChar(const std::string& letter);
    // 1 << (n - 1); 1 for n <= 1 and 0 once the bit leaves the 32 bits.
    static int intToBit(int n);

    static float getPythagorean(float a, float b);
    static float getDist(float x1, float y1, float x2, float y2);
    static float xMoveToRot(float deg, float speed);
    static float yMoveToRot(float deg, float speed);
    // One wrap each way only: 540 stays 180.
    static float fixRotation(float r);
    static int rotateDirection(float a, float b);
    // Heading of the vector from (x2, y2) to (x1, y1); 0 for equal points.
    static float getRotation(float x1, float y1, float x2, float y2);
    static float rotBounceOff(float r, float x1, float y1, float x2, float y2);
    // Strictly inside the box spanned by (x, y) and (x + w, y - h).
    static bool inBox(float px, float py, float x, float y, float w, float h);
    static float clamp(float v, float lo, float hi);
    static bool between(float v, float lo, float hi);
    // Step of `speed` from a toward b. Inside the quadrants outY has the
    // opposite sign of b.y - a.y (screen rows); on the vertical axis it has
    // the same sign. Callers rely on both.
    static void getXY(engine::Vec2 a, engine::Vec2 b, int speed, float& outX, float& outY);

    // Straight and quadratic scaling from `from` at step 1 to `to` at step
    // `steps`, in single precision; a range of one step stays at `from`.
    static float getLinearRange(float step, float steps, float from, float to);
    static float getCurvedRange(float step, float steps, float from, float to);

    // Milliseconds of the engine's frame clock in 32 bits; only differences
    // mean anything.
    static int getSecTime();
    static float getOscillation(float freq, float amp, float phase);

    // Appends the pieces of text to out; every character of separators ends
    // a piece, and the piece after the last one is always appended.
    static void split(const std::string& text, const std::string& separators, std::vector<std::string>& out);
    // Replaces the first character of every occurrence of `from` by `to`,
    // scanning on after each replacement (for a one-character `from`: every
    // occurrence). An empty `from` leaves the text as it is.
    static std::string replaceString(std::string text, const std::string& from, const std::string& to);
    // Text under key in the dictionary "conf/<file>.xml", read on every
    // call; empty when the file or the key is missing.
    static std::string getConfStr(const std::string& file, const std::string& key);

    // Fire-and-forget report to the game server, addressed like a request
    // node's query; nobody reads the reply.
    static void visitUrl(const std::string& query);
};
