#include "frontend/shell/VideoAdcene.h"

#include "engine/Director.h"
#include "frontend/shell/LoginScene.h"

VideoAdcene* VideoAdcene::create() { return engine::createAutoreleased<VideoAdcene>(); }

void VideoAdcene::onEnter() {
    engine::Scene::onEnter();
    showVideo();
}

void VideoAdcene::showVideo() {
    // The window size would place a video player; there is none to place.
    videoPlayOverCallback();
}

void VideoAdcene::videoPlayOverCallback() { engine::Director::getInstance()->replaceScene(LoginScene::create()); }

void VideoAdcene::videoEventCallback(engine::Ref*, VideoEvent event) {
    if (event == VideoEvent::Stopped || event == VideoEvent::Completed) videoPlayOverCallback();
}
