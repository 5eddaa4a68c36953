#pragma once

#include <optional>
#include <string>

#include "engine/Types.h"
#include "engine/skeleton/BoneData.h"
#include "engine/skeleton/Transform.h"

namespace engine::skeleton {

// A bone of a built armature. Global values are in the armature's space,
// whose y axis points down; the armature node shows that space with y up.
class Bone {
public:
    // `parent` is updated before this bone and outlives it.
    Bone(const BoneData& data, const Bone* parent);

    const std::string& getName() const { return data_.name; }
    const BoneData& getData() const { return data_; }
    const Bone* getParent() const { return parent_; }

    // The current pose relative to the parent: setup pose plus animation.
    const Transform& getLocal() const { return local_; }
    Vec2 getLocalPosition() const { return local_.position(); }
    // Made from the matrix when asked: few read it, and every update would
    // pay for it.
    const Transform& getGlobal() const;
    const AffineTransform& getGlobalTransformMatrix() const { return globalMatrix_; }
    // The setup pose in the armature's space.
    const AffineTransform& getSetupGlobalMatrix() const { return setupGlobalMatrix_; }

    // Poses the bone by `offset` from its setup pose (positions and skews
    // added, scales multiplied); called by the armature each update.
    void update(const Transform& offset);

private:
    const BoneData& data_;
    const Bone* parent_;
    AffineTransform setupGlobalMatrix_;
    Transform local_;
    mutable std::optional<Transform> global_;
    AffineTransform globalMatrix_;
};

} // namespace engine::skeleton
