#include "frontend/shell/ChatScene.h"

int ChatScene::dest_user_id = -1;

ChatScene* ChatScene::create() { return engine::createAutoreleased<ChatScene>(); }
