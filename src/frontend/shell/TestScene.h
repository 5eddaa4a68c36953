#pragma once

#include "engine/Scene.h"

class HeroNode;
class SkillButton;

// A developer scene nothing opens: loads the content and the fighter
// assets as the start-up does, plays hero animations and shows a cooldown
// button.
class TestScene : public engine::Scene {
public:
    static constexpr float kStartDelay = 0.02f;
    static constexpr float kCooldownSeconds = 3;

    static TestScene* create();
    void onEnter() override;

    void start(float dt);
    // The first button: a random animation of the scene's hero preview.
    void playRandomAnimation();
    // The second button: drops the hero textures and starts again.
    void reloadHero();

    void setHero(HeroNode* hero) { hero_ = hero; }
    SkillButton* getSkillButton() const { return skill_; }

private:
    void addButton(float x, float y, void (TestScene::*action)());

    HeroNode* hero_ = nullptr;
    SkillButton* skill_ = nullptr;
};
