#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/skeleton/Armature.h"

// A gun's picture: the "Sprite/gun1" armature playing the gun's name with
// its star's suffix, moved (and scaled) for the large guns so they sit
// centred. Complete once created.
class GunNode : public engine::Node {
public:
    static GunNode* Create(const std::string& name, int star);
    using engine::Node::init;
    bool init(const std::string& name, int star);

    // Shows another gun on the same armature; a gun without a placement of
    // its own keeps the placement the armature has.
    void changeBody(const std::string& name, int star);

    const std::string& getName() const { return gunName_; }
    int getStar() const { return star_; }
    // The gun's name with its star's suffix.
    std::string animationName() const;
    engine::skeleton::Armature* getArmature() const { return armature_.get(); }

private:
    void place();
    void playGun();

    std::string gunName_;
    int star_ = 0;
    engine::RefPtr<engine::skeleton::Armature> armature_;
};
