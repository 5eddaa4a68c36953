#include "game/GameEntry.h"
#include "engine/Director.h"
int main() {
    std::unique_ptr<engine::Application> app(game_createApplication());
    app->applicationDidFinishLaunching();
    for (int i = 0; i < 10; ++i) engine::Director::getInstance()->mainLoop();
    engine::Director::getInstance()->reset();
}
