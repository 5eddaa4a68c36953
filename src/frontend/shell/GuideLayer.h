#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "core/ModalMask.h"
#include "engine/Layer.h"
#include "engine/Ref.h"
#include "engine/Types.h"
#include "engine/Value.h"

class Bag;
class Daily;
class DialogWeapon;
class Game;
class Hero;
class HomeScene;
class PageBattle;

namespace engine {
class Label;
class Sprite;
namespace ui {
class Button;
}
} // namespace engine

// The scripted tutorial: a full-screen overlay playing the steps of one
// step file ("conf/" + name, a dictionary of texts). A talking-head step
// types a line next to a head; a hand step masks the screen except one
// rectangle, points a hand at it, and a tap there drives the screen
// underneath (the step's action) and moves on. While an overlay is up (or
// a screen holds the lock for a slide of its own), the screens under it
// ignore the player's taps.
class GuideLayer : public engine::Layer {
public:
    static bool is_showing;

    static constexpr float kTypeSeconds = 0.02f;
    // Bytes more on each typing step.
    static constexpr std::size_t kTypeStep = 3;
    static constexpr float kLockSeconds = 0.1f;
    static constexpr float kHandSeconds = 0.3f;
    static constexpr float kHandMove = 15;
    static constexpr int kMaskBands = 4;

    // Where the target rectangle's x and y are measured from.
    static engine::Vec2 referencePoint(const std::string& reference, const engine::Size& window);

    // The hand beside the target rectangle for a direction (0 left, 1 right,
    // 2 above, 3 below; any other value is taken as 0).
    struct HandPlacement {
        engine::Vec2 position;
        bool mirrored = false;
        float rotation = 0;
        engine::Vec2 move;
    };
    static HandPlacement handPlacement(int x, int y, int width, int height, int direction);

    // Null on failure.
    static GuideLayer* Create();

    // Reads "conf/" + file and shows its first step; the caller then adds
    // the layer to the running scene.
    void showGuide(const std::string& file);
    // The home scene whose pages the actions drive; actions do nothing without it.
    void setHome(HomeScene* home) { home_ = home; }
    // The battle held paused until the tutorial ends or is skipped.
    void setGame(Game* game);

    void onEnter() override;
    void onExit() override;

    // Shows the current step, or ends the tutorial past the last one.
    void nextStep();
    // The tap on a hand step's target: its action, then the next step.
    void clickTarget();
    // The tap on a talking head: ignored while the text is typed.
    void clickHead();
    // Ends the whole tutorial at once.
    void skip();

    const std::string& file() const { return file_; }
    int stepCount() const { return stepCount_; }
    int currentStep() const { return step_; }
    bool isTyping() const { return typing_; }
    // The current talking head's whole text.
    const std::string& fullText() const { return word_; }
    engine::Label* getText() const { return text_; }
    engine::ui::Button* getHead() const { return head_; }
    engine::ui::Button* getTarget() const { return target_; }
    engine::ui::Button* getSkip() const { return skip_; }
    engine::Sprite* getHand() const { return hand_; }
    engine::Sprite* getBand(int n) const { return bands_[static_cast<std::size_t>(n)]; }
    Bag* getBag() const { return bag_.get(); }
    DialogWeapon* getGunDialog() const { return gunDialog_.get(); }
    Daily* getDaily() const { return daily_.get(); }

private:
    struct Action {
        const char* name;
        // False when the action removed this overlay.
        bool (GuideLayer::*run)();
    };
    static const Action kActions[];

    std::string text(const std::string& key) const;
    // The current step's entry "step" + number + suffix.
    std::string field(const std::string& suffix) const;
    int number(const std::string& suffix) const;
    void readSteps();
    void removeStepNodes();
    void finish();
    void showHand();
    void showHead();
    void addMaskBands(const engine::Rect& target, const engine::Size& window);
    void addHand(const engine::Rect& target, int direction);
    void typeNext(float dt);
    // False when the action removed this overlay.
    bool clickAction();

    PageBattle* shownLineUp() const;
    Hero* shownRoster() const;
    bool openLineUp();
    bool pressCard0();
    bool pressCard1();
    bool returnTown();
    bool fight();
    bool openRoster();
    bool openGunDialog();
    bool openGunPicker();
    bool pickFirstGun();
    bool upgradeGun();
    bool closeGunDialog();
    bool openChat();
    bool openDaily();
    bool acceptDaily();
    bool closeDaily();

    std::string file_;
    engine::ValueMap steps_;
    int stepCount_ = 0;
    int step_ = 0;
    std::string action_;
    std::string word_;
    std::size_t typed_ = 0;
    bool typing_ = false;

    engine::Label* text_ = nullptr;
    engine::ui::Button* head_ = nullptr;
    engine::ui::Button* target_ = nullptr;
    engine::ui::Button* skip_ = nullptr;
    engine::Sprite* mask_ = nullptr;
    engine::Sprite* panel_ = nullptr;
    engine::Sprite* hand_ = nullptr;
    std::array<engine::Sprite*, kMaskBands> bands_{};

    HomeScene* home_ = nullptr;
    engine::RefPtr<Game> game_;
    engine::RefPtr<Bag> bag_;
    engine::RefPtr<DialogWeapon> gunDialog_;
    engine::RefPtr<Daily> daily_;
    ModalMask modal_;
    bool entered_ = false;
};
