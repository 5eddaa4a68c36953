#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/ModalMask.h"
#include "engine/Layer.h"
#include "frontend/toolkit/SlotItem.h"

namespace engine::skeleton {
class Armature;
}

// The modal three-reel lottery of a pull or a crate. The caller decides the
// outcome (reel 1's key; empty for a loss); the machine spins, stops the
// reels one by one, announces the outcome, works out the prize, hands it to
// the reward dialog and closes, calling only its first listener.
class SlotMachine : public engine::Layer {
public:
    static constexpr int modeGold = 0;
    static constexpr int modeMoney = 1;
    using Listener = std::function<void(engine::Node*)>;

    // Mode 0 lowers the outcome one grade ("kel" to "star", "jxq" to "kel").
    static SlotMachine* Create(int mode, const std::string& key1, const std::string& key2, const std::string& key3);
    using engine::Layer::init;
    bool init(int mode, const std::string& key1, const std::string& key2, const std::string& key3);

    // The gun a "kel" or "jxq" outcome grants instead of a random one.
    void setDropGun(const std::string& name, int star, int level);
    void addConfirmListen(Listener listener) { listeners_.push_back(std::move(listener)); }

    void onEnter() override;
    void onExit() override;

    // One tick, every 0.02 s.
    void update2(float dt);

    int mode() const { return mode_; }
    int tick() const { return tick_; }
    int endTick() const { return endTick_; }
    int goldBase() const { return goldBase_; }
    const std::array<std::string, 3>& reelKeys() const { return reelKeys_; }
    const std::optional<SlotItem>& prize() const { return prize_; }
    engine::skeleton::Armature* reel(int index) const { return reels_[static_cast<std::size_t>(index)]; }

private:
    struct DropGun {
        std::string name;
        int star = 0;
        int level = 0;
    };

    void buildView();
    void addReels();
    void stopReel(int index);
    void announceOutcome();
    void makePrize();
    void restOwnedHeroes();
    SlotItem gunPrize(int star, bool dropGunCounts) const;
    void openRewardDialog();
    void close();
    bool isWin() const { return !reelKeys_[0].empty(); }

    int mode_ = modeGold;
    int poopFrom_ = 0;
    int poopTo_ = 0;
    std::array<std::string, 3> reelKeys_;
    DropGun dropGun_;
    int tick_ = 0;
    int endTick_ = 0;
    int goldBase_ = 0;
    std::optional<SlotItem> prize_;
    bool built_ = false;
    bool closed_ = false;
    engine::skeleton::Armature* cabinet_ = nullptr;
    std::array<engine::skeleton::Armature*, 3> reels_{};
    std::vector<Listener> listeners_;
    ModalMask modal_;
};
