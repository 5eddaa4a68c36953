#include "battle/NodeHoldpoint.h"

NodeHoldpoint* NodeHoldpoint::Create(float x, float y) {
    auto* point = engine::createAutoreleased<NodeHoldpoint>();
    point->setPosition(x, y);
    return point;
}
