#pragma once

#include <string>
#include <vector>

#include "engine/Layer.h"

// The loot box page: a gold pull and a money pull of the slot machine. The
// roll that decides a pull's outcome and its tables are process-wide.
class Box : public engine::Layer {
public:
    static constexpr int moneyCost = 30;

    static Box* Create();

    // Fills both chance tables unless they hold entries already.
    static void initSlot();
    // One roll into results: the outcome, then the three reel symbols.
    static void Init();
    // The gold price of a pull, from the heroes' top level.
    static int getGoldCost();

    // The pulls; refused with the "lackresource" toast when short.
    static void pullGold();
    static void pullMoney();

    static std::vector<std::string> slotChance;
    static std::vector<std::string> itemChance;
    static std::vector<std::string> results;

    void onEnter() override;
    void onExit() override;

private:
    void buildView();
    static void openSlotMachine(int mode);

    bool built_ = false;
};
