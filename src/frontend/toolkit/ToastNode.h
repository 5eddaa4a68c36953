#pragma once

#include <string>

#include "core/ModalMask.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"

// A one-line message strip that opens in 0.1 s, holds 1.2 s, closes in
// 0.1 s and then removes itself. While it is up it swallows every touch.
// Callers put it on the running scene at ZOrder::kToast.
class ToastNode : public engine::Layer {
public:
    // The answer to a refused action: the toast of key on the running scene
    // at ZOrder::kToast, and the UI sound "warning".
    static void refuse(const std::string& key);
    // Puts a toast (null is ignored) on the running scene at ZOrder::kToast.
    static void show(ToastNode* toast);

    // The text under key in "conf/word.xml" (the key itself when the
    // dictionary lacks it).
    static ToastNode* Create(const std::string& key);
    static ToastNode* CreateStr(const std::string& text);

    using engine::Layer::init;
    bool init(const std::string& text);

    const std::string& getText() const { return text_; }

    void onEnter() override;
    void onExit() override;

    // Starts the closing animation; the toast is gone when it ends.
    void hide(float dt);

private:
    void buildView();
    void closeAfterHold();
    void removeSelf();

    std::string text_;
    engine::Sprite* bar_ = nullptr;
    ModalMask modal_;
};
