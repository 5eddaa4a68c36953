#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Layer.h"

// The story's speech panel over the battle. The panel's pictures and its
// slide are not drawn yet: it waits out its delay and calls back.
class TalkDialog : public engine::Layer {
public:
    using Callback = std::function<void(engine::Node*)>;

    // The voice key may be empty.
    static TalkDialog* Create(const std::string& speaker, const std::string& textKey, const std::string& voiceKey);
    using engine::Layer::init;
    bool init(const std::string& speaker, const std::string& textKey, const std::string& voiceKey);

    // Closes the panel after the delay; only the first callback given is
    // ever called.
    void dispearDelay(float seconds, const Callback& callback);
    void close(const Callback& callback);

    std::string speaker;
    std::string textKey;
    std::string voiceKey;

private:
    void closeAction(float dt);

    std::vector<Callback> callbacks_;
};
