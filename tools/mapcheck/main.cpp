// Checks the generated maps: mapcheck <pack folder> [<map key> ...]
#include <iostream>

#include "MapModes.h"
#include "PackedMap.h"
#include "content/Stats_Maps.h"
#include "engine/FileUtils.h"
#include "engine/Ref.h"

namespace {

// Returns 1 for a map that fails to load or has problems, however many it prints, so main's sum
// counts maps and not problems.
int checkMap(const std::string& root, const TMap& row, const std::set<std::string>& modes) {
    std::string error;
    const auto map = mapcheck::PackedMap::load(root, row, error);
    if (!map) {
        std::cout << row.key << ": " << error << "\n";
        return 1;
    }
    const auto problems = map->problems(modes);
    for (const std::string& problem : problems) std::cout << problem << "\n";
    return problems.empty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: mapcheck <pack folder> [<map key> ...]\n";
        return 2;
    }
    // The mission table reads names from the game's text files.
    engine::FileUtils::getInstance()->addSearchPath(GAME_ASSETS_DIR);
    // This also runs Stats_Maps::Init when the mission table is empty, so it must come before the
    // loop over Stats_Maps::itemAr.
    const auto modes = mapcheck::modesByMap();
    int failed = 0;
    for (const auto& row : Stats_Maps::itemAr) {
        // With no keys argc is 2 and every row is wanted; with two keys argc is 4 and argv[2] and
        // argv[3] are compared.
        bool wanted = argc == 2;
        for (int i = 2; i < argc; ++i) wanted = wanted || row->key == argv[i];
        if (!wanted) continue;
        const auto it = modes.find(row->key);
        // A map without missions is still checked, with an empty mode set.
        failed += checkMap(argv[1], *row, it == modes.end() ? std::set<std::string>{} : it->second);
    }
    engine::AutoreleasePool::shared().drain();
    std::cout << (failed ? std::to_string(failed) + " maps with problems\n" : "all maps pass\n");
    return failed ? 1 : 0;
}
