/*
 * Turns the program's arguments into a HostOptions, stopping at the first problem and keeping its
 * text in `error`. parse hands parseOne the arguments and a position; parseOne looks the name up
 * in kOptions and calls that row's apply function, which checks the value and either stores it or
 * answers what is wrong. Rules that span several options, and the server address from the
 * environment, come after the loop because they depend on what was given. The help text is
 * separate from the table, so a new option needs a row in one and an entry in the other.
 */
#include "host/HostOptions.h"

#include <array>
#include <limits>
#include <string_view>

#include "host/HostFrameLoop.h"
#include "host/HostNumber.h"

namespace {

// Each returns an empty text when the value was taken, otherwise what is wrong with it.
using Apply = std::string (*)(HostOptions&, const std::string&);

// One row of the option table. takesValue tells parseOne whether to fetch a value; for a flag,
// apply is called with an empty string that it ignores.
struct OptionRule {
    std::string_view name;
    bool takesValue;
    Apply apply;
};

std::string applyAssets(HostOptions& options, const std::string& value) {
    // An empty assetsDir means that no folder was named, so an empty value is refused instead of
    // passing for a missing option.
    if (value.empty()) return "needs a folder";
    options.assetsDir = value;
    return {};
}

std::string applyData(HostOptions& options, const std::string& value) {
    if (value.empty()) return "needs a folder";
    options.dataDir = value;
    return {};
}

bool hasWebScheme(const std::string& url) {
    for (std::string_view scheme : {"http://", "https://"})
        if (url.size() > scheme.size() && url.compare(0, scheme.size(), scheme) == 0) return true;
    return false;
}

// Shared by --server and the environment variable.
std::string takeServer(HostOptions& options, const std::string& value, const std::string& source) {
    if (!hasWebScheme(value)) return "needs an http:// or https:// address, not '" + value + "'";
    // The game appends "/serv/..." itself.
    options.serverUrl = value;
    while (options.serverUrl.size() > 1 && options.serverUrl.back() == '/') options.serverUrl.pop_back();
    options.serverSource = source;
    return {};
}

std::string applyServer(HostOptions& options, const std::string& value) {
    return takeServer(options, value, "--server");
}

std::string applyFrames(HostOptions& options, const std::string& value) {
    const std::optional<std::uint64_t> frames = HostNumber::parseCount(value);
    // framesFor turns the longest run, 1e6 seconds, into 60,000,000 frames, so --frames and
    // --seconds share one upper bound.
    const auto maxFrames = HostFrameLoop::framesFor(HostFrameLoop::kMaxSeconds);
    if (!frames || *frames == 0 || *frames > maxFrames)
        return "needs a whole number of frames from 1 to " + std::to_string(maxFrames) + ", not '" + value + "'";
    options.frames = frames;
    return {};
}

std::string applySeconds(HostOptions& options, const std::string& value) {
    const std::optional<double> seconds = HostNumber::parseReal(value);
    if (!seconds || *seconds <= 0 || *seconds > HostFrameLoop::kMaxSeconds)
        return "needs a number of seconds above 0 and at most " +
               std::to_string(static_cast<long long>(HostFrameLoop::kMaxSeconds)) + ", not '" + value + "'";
    options.seconds = seconds;
    return {};
}

std::string applyScript(HostOptions& options, const std::string& value) {
    if (value.empty()) return "needs a file";
    options.scriptPath = value;
    return {};
}

std::string applyRealtime(HostOptions& options, const std::string&) {
    options.realtime = true;
    return {};
}

std::string applyLogScenes(HostOptions& options, const std::string&) {
    options.logScenes = true;
    return {};
}

// A whole number from `lowest` to `highest`, or why not.
std::string takeWhole(int& out, const std::string& value, int lowest, int highest, const char* what) {
    const std::optional<std::uint64_t> number = HostNumber::parseCount(value);
    // The comparison is made in 64 bits before the cast to int, so 5000000000 is refused instead
    // of being cut to a smaller number. `lowest` must not be negative, as it would become a huge
    // unsigned bound. `out` is written only after the test has passed.
    if (!number || *number < static_cast<std::uint64_t>(lowest) || *number > static_cast<std::uint64_t>(highest))
        return std::string("needs ") + what + " from " + std::to_string(lowest) + " to " + std::to_string(highest) +
               ", not '" + value + "'";
    out = static_cast<int>(*number);
    return {};
}

std::string applyBattle(HostOptions& options, const std::string& value) {
    // A local takes the number because battleStage has to stay unset when the value is refused.
    // Stage 0 is a valid choice, so zero cannot stand for no battle.
    int stage = 0;
    std::string problem = takeWhole(stage, value, 0, HostOptions::kLastStage, "a stage");
    if (problem.empty()) options.battleStage = stage;
    return problem;
}

std::string applyDifficulty(HostOptions& options, const std::string& value) {
    return takeWhole(options.difficulty, value, HostOptions::kLowestDifficulty, HostOptions::kHighestDifficulty,
                     "a difficulty");
}

std::string applyStages(HostOptions& options, const std::string& value) {
    return takeWhole(options.openStages, value, 1, HostOptions::kStageCount, "a number of open stages");
}

// srand48 takes a long; its low 32 bits seed the generator.
std::string applySeed(HostOptions& options, const std::string& value) {
    // parseCount takes no sign, so a leading minus is cut off and put back at the end: "-42" is
    // read as 42 and stored as -42. "--5" leaves "-5", which parseCount refuses, and a lone "-"
    // leaves an empty text, refused as well.
    const bool negative = !value.empty() && value[0] == '-';
    const std::optional<std::uint64_t> magnitude = HostNumber::parseCount(negative ? value.substr(1) : value);
    // Holding the magnitude to the largest long keeps both the cast and the negation below free of
    // overflow.
    constexpr auto kLargest = static_cast<std::uint64_t>(std::numeric_limits<long>::max());
    if (!magnitude || *magnitude > kLargest) return "needs a whole number, not '" + value + "'";
    const long seed = static_cast<long>(*magnitude);
    options.seed = negative ? -seed : seed;
    return {};
}

std::string applyHelp(HostOptions& options, const std::string&) {
    options.showHelp = true;
    return {};
}

// The array size has to match the rows. A larger number would compile and leave rows with an empty
// name and a null apply, which an empty argument would then match. -h has its own row since
// findOption compares whole names.
constexpr std::array<OptionRule, 14> kOptions{{
    {"--assets", true, applyAssets},
    {"--data", true, applyData},
    {"--server", true, applyServer},
    {"--frames", true, applyFrames},
    {"--seconds", true, applySeconds},
    {"--realtime", false, applyRealtime},
    {"--script", true, applyScript},
    {"--log-scenes", false, applyLogScenes},
    {"--battle", true, applyBattle},
    {"--difficulty", true, applyDifficulty},
    {"--stages", true, applyStages},
    {"--seed", true, applySeed},
    {"--help", false, applyHelp},
    {"-h", false, applyHelp},
}};

const OptionRule* findOption(std::string_view name) {
    for (const OptionRule& option : kOptions)
        if (option.name == name) return &option;
    return nullptr;
}

// Reads one option (and its value) starting at args[i], moving i past them.
std::string parseOne(HostOptions& options, const std::vector<std::string>& args, std::size_t& i) {
    const std::string& arg = args[i++];
    const std::size_t equals = arg.find('=');
    // Only an argument that starts with two dashes is split, and only at its first '='.
    // "--frames=600" gives the name --frames and the value 600; "--data=a=b" gives the value a=b;
    // "-h=1" stays whole and is reported as unknown.
    const bool inlineValue = arg.rfind("--", 0) == 0 && equals != std::string::npos;
    const std::string name = inlineValue ? arg.substr(0, equals) : arg;
    const OptionRule* option = findOption(name);
    if (!option) return (arg.rfind('-', 0) == 0 ? "unknown option '" : "unexpected argument '") + arg + "'";
    if (!option->takesValue) {
        // Without this test, --realtime=0 would be taken as --realtime.
        if (inlineValue) return name + " takes no value";
        return option->apply(options, {});
    }
    std::string value;
    if (inlineValue) {
        value = arg.substr(equals + 1);
    } else {
        if (i == args.size()) return name + " needs a value";
        // The next argument is taken whatever it starts with, which is what lets "--seed -5" work.
        value = args[i++];
    }
    const std::string problem = option->apply(options, value);
    // The apply functions leave the option's name out of their text, so it is put in front here:
    // "--assets needs a folder".
    return problem.empty() ? problem : name + " " + problem;
}

// Looks at the raw arguments because difficulty and openStages hold defaults: once parsed, a given
// "--difficulty 1" cannot be told from none. Both spellings count, "--seed 5" and "--seed=5".
bool battleOnlyGiven(const std::vector<std::string>& args) {
    for (const std::string& arg : args)
        for (std::string_view name : {"--difficulty", "--stages", "--seed"})
            if (arg == name || arg.rfind(std::string(name) + "=", 0) == 0) return true;
    return false;
}

} // namespace

HostOptions HostOptions::parse(const std::vector<std::string>& args, const std::vector<std::string>& defaultAssetDirs,
                               const char* serverVariable) {
    HostOptions options;
    options.defaultAssetDirs = defaultAssetDirs;
    // The loop head does not advance i; parseOne moves it by at least one on each pass, so the
    // loop ends. An option given twice keeps its later value.
    for (std::size_t i = 0; i < args.size() && options.ok();) {
        options.error = parseOne(options, args, i);
        // Help wins over whatever follows it and over the checks below: "--help --bogus" shows the
        // help, while "--bogus --help" stops at the error before reaching it.
        if (options.showHelp) return options;
    }
    // Each check from here on first asks ok(), so the earliest problem is the one reported.
    if (options.ok() && options.frames && options.seconds) options.error = "--frames and --seconds exclude each other";
    if (options.ok() && !options.battleStage && battleOnlyGiven(args))
        options.error = "--difficulty, --stages and --seed go with --battle";
    // The variable is looked at only when --server gave nothing, so a bad value in it cannot stop
    // a run that names its server.
    if (options.ok() && options.serverUrl.empty() && serverVariable && *serverVariable) {
        const std::string problem = takeServer(options, serverVariable, kServerVariable);
        if (!problem.empty()) options.error = std::string(kServerVariable) + " " + problem;
    }
    return options;
}

std::string HostOptions::usage(const std::string& program, const std::vector<std::string>& defaultAssetDirs) {
    std::string defaults;
    for (const std::string& dir : defaultAssetDirs) defaults += "\n                     " + dir;
    // The server variable and the battle's run length come from the constants, the latter cast to
    // int so that it prints as 1800 and not 1800.000000. The stage, difficulty and open-stage
    // ranges are typed out, so a change to those constants has to be repeated in this text.
    return "Usage: " + program + " [options]\n"
        "\n"
        "Runs the game as the phone's app entry would: launches its application\n"
        "delegate, then runs the frame loop. By default the loop is headless, a\n"
        "virtual 1/60 s clock going as fast as the machine can, so a run repeats exactly.\n"
        "\n"
        "Options (a value may also follow '=', as in --frames=600):\n"
        "  --assets DIR       asset folder searched before the default ones, which\n"
        "                     are used when they exist:" + defaults + "\n"
        "  --data DIR         folder for the stored settings and other written files\n"
        "                     (default: ./data)\n"
        "  --server URL       game-server address, http:// or https:// (default: the\n"
        "                     environment's " + kServerVariable + ", else none)\n"
        "  --frames N         run N frames of 1/60 s\n"
        "  --seconds S        run S seconds of virtual time\n"
        "                     (without either: until the script ends, or 5 seconds\n"
        "                     when there is no script)\n"
        "  --realtime         pace the frames at 60 per second\n"
        "  --script FILE      run the timed steps in FILE (see below)\n"
        "  --log-scenes       print each scene change: the frame, the scene's class\n"
        "                     and, in brackets, the class of its first child\n"
        "  --battle STAGE     after the boot, set up and load stage STAGE (0-59, or\n"
        "                     60 for an arena fight against a squad made for it) as\n"
        "                     the front end does; when the match ends, print one line\n"
        "                     'battle stage=S mode=M map=N result=win|loss ticks=T\n"
        "                     score=OWN:OTHER' and exit (result=none when --frames or\n"
        "                     --seconds end the run first; without either, at most\n"
        "                     " + std::to_string(static_cast<int>(kBattleSeconds)) + " seconds); a --script\n"
        "                     runs right after the start, and a failing step ends the\n"
        "                     run after the summary\n"
        "  --difficulty D     the battle's difficulty, 1-3 (default 1)\n"
        "  --stages N         stages open for the battle, 1-60 (default 60, so no\n"
        "                     first-stage dialog or tutorial waits)\n"
        "  --seed S           seed the random source with S after the boot\n"
        "  --help, -h         show this text\n"
        "\n"
        "Script: one step per line; blank lines and lines whose first non-blank\n"
        "character is '#' are skipped.\n"
        "  wait SECONDS                let SECONDS of virtual time pass\n"
        "  tap X Y                     tap the design point (X, Y), y up\n"
        "  tap-node NAME               tap the centre of the running, visible node NAME\n"
        "  back                        press the back key\n"
        "  type NAME TEXT...           type the rest of the line into the edit box NAME\n"
        "  wait-scene CLASS [SECONDS]  run frames until the running scene, or one of\n"
        "                              its children, is a CLASS (namespaces may be left\n"
        "                              out); fails after SECONDS (default 10)\n"
        "  expect-node NAME            fail unless a node NAME is on the running scene\n"
        "  expect-label NAME TEXT...   fail unless the label NAME shows the rest of the line\n"
        "  hold X Y SECONDS            a finger down at (X, Y), held SECONDS, lifted\n"
        "  drag X1 Y1 X2 Y2 SECONDS    a finger down at (X1, Y1), moved evenly to\n"
        "                              (X2, Y2) over SECONDS, one move a frame, lifted\n"
        "  hold2 X1 Y1 X2 Y2 SECONDS   two fingers held at once at (X1, Y1) and (X2, Y2)\n"
        "  drag2 AX1 AY1 AX2 AY2 BX1 BY1 BX2 BY2 SECONDS\n"
        "                              two fingers dragged at once, A and B\n"
        "Nodes are looked up by name, depth first, under the running scene. A NAME\n"
        "may be a path A/B/C for nodes that share a name: A is found by name or class,\n"
        "then each part is the nearest node of that name (or class, but for the last\n"
        "part) under the one before. The script starts after the first frame; each\n"
        "tap, back, type, hold and drag is followed by one frame. Finger A is touch 1\n"
        "and finger B touch 2. With --frames or --seconds the script has to finish\n"
        "within the limit, and the run then goes on until the limit. Without --battle,\n"
        "each battle the script plays prints its 'battle stage=...' line on the frame\n"
        "its match ends.\n"
        "\n"
        "Exit status: 0 when the run completes, 1 when a script step cannot be done or\n"
        "the game does not launch, 2 for a bad command line, script, or folder.\n";
}
