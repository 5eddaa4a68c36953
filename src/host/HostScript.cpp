/*
 * Turns script text into a list of typed steps, or into one error about the first bad line. load()
 * reads a file whole and hands it to parse(), which trims each line, skips blanks and comments and
 * passes the rest to parseStep(). That looks the keyword up in two tables: text steps are split
 * again from the line itself, the others get their words through a parser function. A script is
 * all or nothing, since one bad line discards the steps gathered before it.
 */
#include "host/HostScript.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/HostFrameLoop.h"
#include "host/HostNumber.h"

namespace {

// Beyond this a design coordinate is surely a typo, and it still fits a float.
constexpr double kMaxCoordinate = 1e6;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// A trailing '\r' goes too: load() reads in binary mode, so a script with CRLF line ends still has
// it after getline.
std::string trimmed(const std::string& text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin])) ++begin;
    while (end > begin && (isBlank(text[end - 1]) || text[end - 1] == '\r')) --end;
    return text.substr(begin, end - begin);
}

// Splits off the first `count` words; the rest of the line, if any, is the last entry.
std::vector<std::string> splitWords(const std::string& line, std::size_t count) {
    // With a count of 2, "type box  hello  you" gives "type", "box" and "hello  you": blanks
    // before the rest are dropped, those inside it stay.
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i])) ++i;
        // Only blanks were left, so no empty word is added.
        if (i == line.size()) break;
        if (words.size() == count) {
            words.push_back(line.substr(i));
            break;
        }
        std::size_t end = i;
        while (end < line.size() && !isBlank(line[end])) ++end;
        words.push_back(line.substr(i, end - i));
        i = end;
    }
    return words;
}

// No line has npos words, so the split runs to the end of the line.
std::vector<std::string> allWords(const std::string& line) { return splitWords(line, std::string::npos); }

// Each parser fills `step` from the words after the keyword and returns an
// empty text, or says what is wrong.
std::string parseSeconds(const std::string& word, bool zeroAllowed, double& seconds) {
    const std::optional<double> value = HostNumber::parseReal(word);
    const bool low = !value || *value < 0 || (*value == 0 && !zeroAllowed);
    // A missing value already counts as low, so *value is read here only when a number was parsed.
    if (low || *value > HostFrameLoop::kMaxSeconds) return "'" + word + "' is not a usable number of seconds";
    seconds = *value;
    return {};
}

std::string parseWait(const std::vector<std::string>& args, HostStep& step) {
    if (args.size() != 1) return "needs one number of seconds";
    return parseSeconds(args[0], true, step.seconds);
}

std::string parseCoordinate(const std::string& word, float& coordinate) {
    const std::optional<double> value = HostNumber::parseReal(word);
    // The bounds are inclusive, so 1000000 passes and 1000001 does not. The check is made on the
    // double, before it is narrowed.
    if (!value || *value < -kMaxCoordinate || *value > kMaxCoordinate) return "'" + word + "' is not a coordinate";
    coordinate = static_cast<float>(*value);
    return {};
}

std::string parseTap(const std::vector<std::string>& args, HostStep& step) {
    if (args.size() != 2) return "needs X and Y";
    std::string problem = parseCoordinate(args[0], step.point.x);
    // Y is parsed only after a good X, so the message is about the first bad word.
    return problem.empty() ? parseCoordinate(args[1], step.point.y) : problem;
}

std::string parseName(const std::vector<std::string>& args, HostStep& step) {
    if (args.size() != 1) return "needs one node name";
    step.name = args[0];
    return {};
}

std::string parseBack(const std::vector<std::string>& args, HostStep&) {
    return args.empty() ? std::string() : "takes nothing after it";
}

std::string parseWaitScene(const std::vector<std::string>& args, HostStep& step) {
    if (args.empty() || args.size() > 2) return "needs a class name and an optional time-out in seconds";
    step.name = args[0];
    // Stored first because parseSeconds() overwrites it only on success; a line without a time-out
    // keeps the default.
    step.seconds = HostScript::kDefaultSceneTimeout;
    // Zero is refused here, while a wait or a touch may last 0 seconds.
    return args.size() == 2 ? parseSeconds(args[1], false, step.seconds) : std::string();
}

// The words of a touch step: per finger X Y (still) or X1 Y1 X2 Y2 (moving), then the seconds.
std::string parseTouch(const std::vector<std::string>& args, HostStep& step, std::size_t fingers, bool moving) {
    const std::size_t perFinger = moving ? 4 : 2;
    // The extra word is the duration: hold needs 1 * 2 + 1 = 3 words, drag2 needs 2 * 4 + 1 = 9.
    if (args.size() != fingers * perFinger + 1)
        return "needs " + std::to_string(fingers * perFinger) + " coordinates and a number of seconds";
    for (std::size_t f = 0; f < fingers; ++f) {
        HostFinger finger;
        // For drag2 the second finger starts at word 4, counted from 0, and the seconds are word
        // 8.
        const std::size_t at = f * perFinger;
        std::string problem = parseCoordinate(args[at], finger.from.x);
        if (problem.empty()) problem = parseCoordinate(args[at + 1], finger.from.y);
        // A still finger ends where it starts, and the script runner takes equal ends as the sign
        // to send no moves.
        finger.to = finger.from;
        if (problem.empty() && moving) problem = parseCoordinate(args[at + 2], finger.to.x);
        if (problem.empty() && moving) problem = parseCoordinate(args[at + 3], finger.to.y);
        if (!problem.empty()) return problem;
        step.fingers.push_back(finger);
    }
    return parseSeconds(args.back(), true, step.seconds);
}

std::string parseHold(const std::vector<std::string>& args, HostStep& step) { return parseTouch(args, step, 1, false); }
std::string parseDrag(const std::vector<std::string>& args, HostStep& step) { return parseTouch(args, step, 1, true); }
std::string parseHold2(const std::vector<std::string>& args, HostStep& step) { return parseTouch(args, step, 2, false); }
std::string parseDrag2(const std::vector<std::string>& args, HostStep& step) { return parseTouch(args, step, 2, true); }

struct StepRule {
    const char* keyword;
    HostStepKind kind;
    std::string (*parse)(const std::vector<std::string>&, HostStep&);
};

// Several keywords may share a kind: hold, drag and their two-finger forms all become Touch and
// differ only in the fingers they store.
constexpr StepRule kSteps[] = {
    {"wait", HostStepKind::Wait, parseWait},
    {"tap", HostStepKind::Tap, parseTap},
    {"tap-node", HostStepKind::TapNode, parseName},
    {"back", HostStepKind::Back, parseBack},
    {"wait-scene", HostStepKind::WaitScene, parseWaitScene},
    {"expect-node", HostStepKind::ExpectNode, parseName},
    {"hold", HostStepKind::Touch, parseHold},
    {"drag", HostStepKind::Touch, parseDrag},
    {"hold2", HostStepKind::Touch, parseHold2},
    {"drag2", HostStepKind::Touch, parseDrag2},
};

// Steps whose text, the rest of the line, keeps its spaces.
struct TextStepRule {
    const char* keyword;
    HostStepKind kind;
    // The complaint returned when the name or the text is absent.
    const char* needs;
};

constexpr TextStepRule kTextSteps[] = {
    {"type", HostStepKind::Type, "needs a node name and the text to type"},
    {"expect-label", HostStepKind::ExpectLabel, "needs a label name and the text it shows"},
};

std::string parseText(const std::string& line, const TextStepRule& rule, HostStep& step) {
    const std::vector<std::string> words = splitWords(line, 2);
    // Keyword, name and text make three entries. "type box" yields two and is refused, so a text
    // step cannot carry an empty text.
    if (words.size() != 3) return rule.needs;
    step.kind = rule.kind;
    step.name = words[1];
    step.text = words[2];
    return {};
}

std::string parseStep(const std::string& line, HostStep& step) {
    std::vector<std::string> words = allWords(line);
    // parse() passes on only trimmed lines that are not empty, so there is a first word.
    const std::string keyword = words.front();
    // Text steps are matched first and get the line itself, because the word list has lost the
    // spacing of the text.
    for (const TextStepRule& rule : kTextSteps)
        if (keyword == rule.keyword) return parseText(line, rule, step);
    // The parsers count arguments only, so the keyword must be gone before they run.
    words.erase(words.begin());
    for (const StepRule& rule : kSteps) {
        if (keyword != rule.keyword) continue;
        step.kind = rule.kind;
        return rule.parse(words, step);
    }
    return "unknown step '" + keyword + "'";
}

} // namespace

HostScript HostScript::parse(const std::string& text) {
    HostScript script;
    std::istringstream lines(text);
    std::string raw;
    // Skipped lines are counted as well, because continue still reaches the increment; the numbers
    // therefore match the file.
    for (int number = 1; std::getline(lines, raw); ++number) {
        const std::string line = trimmed(raw);
        if (line.empty() || line.front() == '#') continue;
        HostStep step;
        step.line = number;
        step.source = line;
        if (std::string problem = parseStep(line, step); !problem.empty()) {
            script.error_ = "line " + std::to_string(number) + ": " + line + ": " + problem;
            script.steps_.clear();
            return script;
        }
        script.steps_.push_back(std::move(step));
    }
    return script;
}

HostScript HostScript::load(const std::string& path) {
    HostScript unreadable;
    unreadable.error_ = "cannot read the script " + path;
    std::error_code ec;
    // On some platforms a folder can be opened as a stream, so anything but a regular file is
    // turned away first.
    if (!std::filesystem::is_regular_file(path, ec)) return unreadable;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    // Copying an empty file sets the fail bit on contents and not on in, so an empty script is
    // valid and has no steps.
    if (in) contents << in.rdbuf();
    if (!in || in.bad()) return unreadable;
    return parse(contents.str());
}
