#include "battle/NodeCtfFlag.h"

#include <vector>

#include "core/UT.h"

NodeCtfFlag* NodeCtfFlag::Create(Game* game, const std::string& slotName, float x, float y) {
    auto* flag = engine::createAutoreleased<NodeCtfFlag>();
    std::vector<std::string> parts;
    UT::split(slotName, "__", parts);
    flag->game = game;
    flag->name = parts[0];
    if (parts.size() > 2) flag->team = UT::stringToInt(parts[2]);
    flag->setPosition(x, y);
    return flag;
}
