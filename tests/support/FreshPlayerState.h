#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "content/Stats_Classes.h"
#include "content/Stats_Guns.h"
#include "content/Stats_Info.h"
#include "content/Stats_Maps.h"
#include "content/Stats_Misc.h"
#include "content/Stats_Perks.h"
#include "core/SD.h"
#include "core/gVar.h"
#include "engine/UserDefault.h"

namespace testsupport {

// For one scope: a first-run player state saved to a stored-settings file
// of its own, on the content tables a new hero record needs.
class FreshPlayerState {
public:
    FreshPlayerState()
        : file_(std::filesystem::temp_directory_path() / ("player-state-" + std::to_string(::getpid()) + ".xml")) {
        std::filesystem::remove(file_);
        engine::UserDefault::getInstance()->setFilePath(file_.string());
        buildTablesOnce();
        gVar::reset();
        gVar::InitFirstGameData();
    }
    ~FreshPlayerState() {
        gVar::reset();
        engine::UserDefault::getInstance()->reset();
        std::filesystem::remove(file_);
    }
    FreshPlayerState(const FreshPlayerState&) = delete;
    FreshPlayerState& operator=(const FreshPlayerState&) = delete;

    // What the state saved under key, as the file holds it.
    std::string saved(const std::string& key) const {
        auto* store = engine::UserDefault::getInstance();
        const std::string path = store->getFilePath();
        store->setFilePath(path);
        return store->getStringForKey(key);
    }

private:
    static void buildTablesOnce() {
        static const bool built = [] {
            SD::Init();
            Stats_Misc::Init();
            Stats_Guns::Init();
            Stats_Maps::Init();
            Stats_Perks::Init();
            Stats_Info::Init();
            Stats_Classes::Init();
            return true;
        }();
        (void)built;
    }

    std::filesystem::path file_;
};

} // namespace testsupport
