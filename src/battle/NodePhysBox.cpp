/*
 * Builds a corpse-world box in whole pixels: a scale of 1.5 on the 83 side gives 124.5, kept as
 * 124, while the node's own position keeps its fraction.
 */
#include "battle/NodePhysBox.h"

#include "battle/Arena.h"

NodePhysBox* NodePhysBox::Create(float x, float y, float scaleX, float scaleY, float rotation, bool small) {
    auto* box = engine::createAutoreleased<NodePhysBox>();
    const float side = small ? kSmallSide : kSide;
    box->rotation = Arena::toWholePixels(rotation);
    box->x = Arena::toWholePixels(x);
    box->y = Arena::toWholePixels(y);
    box->width = Arena::toWholePixels(scaleX * side);
    box->height = Arena::toWholePixels(scaleY * side);
    box->setPosition(x, y);
    return box;
}
