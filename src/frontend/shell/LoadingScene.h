#pragma once

#include "engine/Scene.h"

class HeroNode;
class Joystick;

namespace engine {
class Label;
class Sprite;
namespace skeleton {
class Armature;
}
} // namespace engine

// A developer scene nothing opens: armature and hero-preview checks, and
// two placement tools that move a background's anchor or a map point with
// a stick and show where it is.
class LoadingScene : public engine::Scene {
public:
    static constexpr float kAnchorStep = 0.01f;
    static constexpr float kPointStep = 1;

    static LoadingScene* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // A running vehicle.
    void startGame(float dt);
    // A hero preview at the middle.
    void dotest();
    // A rolling armature.
    void testUpdate();
    void doPlaceBgPosition();
    void doPlacePoint();

    engine::skeleton::Armature* getVehicle() const { return vehicle_; }
    HeroNode* getHero() const { return hero_; }
    engine::Sprite* getBackground() const { return background_; }
    engine::skeleton::Armature* getPoint() const { return point_; }
    engine::Label* getPosition() const { return position_; }
    Joystick* getStick() const { return stick_; }

private:
    void addPlacementControls(engine::Node* parent);
    void moveBackground(int direction);
    void movePoint(int direction);

    engine::skeleton::Armature* vehicle_ = nullptr;
    HeroNode* hero_ = nullptr;
    engine::Sprite* background_ = nullptr;
    engine::skeleton::Armature* point_ = nullptr;
    engine::Label* position_ = nullptr;
    Joystick* stick_ = nullptr;
};
