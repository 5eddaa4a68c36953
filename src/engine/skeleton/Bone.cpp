/*
 * Combines a bone's local transform with its parent's matrix to place it in the armature's space.
 * The parent's matrix is read as it stands, so parents must be updated first.
 */
#include "engine/skeleton/Bone.h"

namespace engine::skeleton {
namespace {

AffineTransform inParentSpace(const AffineTransform& local, const AffineTransform* parent) {
    return parent ? local.concat(*parent) : local;
}

} // namespace

Bone::Bone(const BoneData& data, const Bone* parent)
    : data_(data), parent_(parent),
      setupGlobalMatrix_(inParentSpace(data.setup.toMatrix(), parent ? &parent->setupGlobalMatrix_ : nullptr)) {
    update({});
}

void Bone::update(const Transform& offset) {
    const Transform& setup = data_.setup;
    // Setup x 10 and scaleX 2 with offset x 5 and scaleX 0.5 give x 15 and scaleX 1.
    local_ = {setup.x + offset.x,           setup.y + offset.y,
              setup.skewX + offset.skewX,   setup.skewY + offset.skewY,
              setup.scaleX * offset.scaleX, setup.scaleY * offset.scaleY};
    globalMatrix_ = inParentSpace(local_.toMatrix(), parent_ ? &parent_->globalMatrix_ : nullptr);
    global_.reset();
}

const Transform& Bone::getGlobal() const {
    if (!global_) global_ = Transform::fromMatrix(globalMatrix_);
    return *global_;
}

} // namespace engine::skeleton
