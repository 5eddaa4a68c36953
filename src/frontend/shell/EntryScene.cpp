#include "frontend/shell/EntryScene.h"

#include "content/Stats_Classes.h"
#include "content/Stats_Guns.h"
#include "content/Stats_Info.h"
#include "content/Stats_Maps.h"
#include "content/Stats_Misc.h"
#include "content/Stats_Missions.h"
#include "content/Stats_Perks.h"
#include "core/SD.h"
#include "core/SH.h"
#include "core/gVar.h"
#include "engine/Log.h"

namespace {

constexpr float kLoadingDelay = 1.0f;

} // namespace

EntryScene* EntryScene::create() { return engine::createAutoreleased<EntryScene>(); }

void EntryScene::onEnter() {
    engine::Scene::onEnter();
    scheduleOnce(&EntryScene::update2, kLoadingDelay);
}

void EntryScene::update2(float) {
    SD::Init();
    buildContentTables();
    SH::Init();
    gVar::Init();
    showGameEntry(0);
}

void EntryScene::buildContentTables() {
    Stats_Misc::Init();
    Stats_Guns::Init();
    Stats_Maps::Init();
    Stats_Perks::Init();
    Stats_Info::Init();
    Stats_Classes::Init();
    Stats_Missions::Init();
}

void EntryScene::showGameEntry(float) { engine::Log::info("entry: shared game data ready"); }
