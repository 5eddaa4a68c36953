/*
 * Builds a tutorial trigger from its slot name; a name without a second part keeps step 0, and
 * active starts at 1.
 */
#include "battle/NodeGuideAction.h"

#include <vector>

#include "core/UT.h"

NodeGuideAction* NodeGuideAction::Create(const std::string& slotName, float x, float y) {
    auto* trigger = engine::createAutoreleased<NodeGuideAction>();
    std::vector<std::string> parts;
    UT::split(slotName, "__", parts);
    trigger->speaker = parts[0];
    if (parts.size() > 1) trigger->step = UT::stringToInt(parts[1]);
    trigger->setPosition(x, y);
    return trigger;
}
