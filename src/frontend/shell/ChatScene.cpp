#include "frontend/shell/ChatScene.h"

ChatScene* ChatScene::create() { return engine::createAutoreleased<ChatScene>(); }
