#include "battle/NodePickup.h"

NodePickup* NodePickup::Create(Game* game, const std::string&, float x, float y) {
    auto* pickup = engine::createAutoreleased<NodePickup>();
    pickup->game = game;
    pickup->setPosition(x, y);
    return pickup;
}
