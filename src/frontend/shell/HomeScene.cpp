#include "frontend/shell/HomeScene.h"

#include "core/gVar.h"

HomeScene* HomeScene::Create(int page) { return engine::createAutoreleased<HomeScene>(page); }

bool HomeScene::init(int page) {
    if (!engine::Scene::init()) return false;
    page_ = page;
    gVar::runningScene = "HomeScene";
    return true;
}
