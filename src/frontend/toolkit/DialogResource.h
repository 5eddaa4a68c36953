#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/ModalMask.h"
#include "engine/Layer.h"

// The dialog that hands one reward over. For now only a gun: the take
// button puts it into the bag (unless it is there already), the sell button
// pays its sell value in gold. Modal; closes itself after either button,
// calling only its first listener.
class DialogResource : public engine::Layer {
public:
    static constexpr int kindGun = 2;
    using Listener = std::function<void(engine::Node*)>;

    static DialogResource* Create(int kind, const std::string& key, int star, int level);
    using engine::Layer::init;
    bool init(int kind, const std::string& key, int star, int level);

    // The gun is in the bag already: take stores nothing and selling is off.
    void setNoInputBag() { noInputBag_ = true; }
    bool isNoInputBag() const { return noInputBag_; }
    void addConfirmListen(Listener listener) { listeners_.push_back(std::move(listener)); }

    void onEnter() override;
    void onExit() override;

    void take();
    void sell();

    int kind() const { return kind_; }
    const std::string& key() const { return key_; }

private:
    void buildView();
    void close();

    int kind_ = kindGun;
    std::string key_;
    int star_ = 0;
    int level_ = 0;
    bool noInputBag_ = false;
    bool built_ = false;
    std::vector<Listener> listeners_;
    ModalMask modal_;
};
