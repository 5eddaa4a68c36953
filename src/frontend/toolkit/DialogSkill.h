#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/ModalMask.h"
#include "engine/Layer.h"

// The skill unlock dialog: a locked skill's icon, name, description, the
// hero level its pair needs and its price. Confirming checks the level and
// the funds; on success it tells its first listener, which pays and unlocks
// (the dialog itself changes nothing).
class DialogSkill : public engine::Layer {
public:
    using Listener = std::function<void(DialogSkill*)>;

    // What a skill slot asks for; slots of one pair share a level, the even
    // slot is paid in gold, the odd one in money.
    struct Requirement {
        int heroLevel;
        const char* levelPicture;
    };

    static DialogSkill* Create(int hero, int slot, int rowIndex);

    static const Requirement& requirement(int slot);
    static bool paidInGold(int slot) { return slot % 2 == 0; }
    // The refusal key of a confirm, empty when the player may unlock.
    static std::string refusal(int hero, int slot);

    using engine::Layer::init;
    bool init(int hero, int slot, int rowIndex);

    void addConfirmListen(const Listener& listener);

    void onEnter() override;
    void onExit() override;

    const std::string& getKey() const { return key_; }

private:
    void buildView();
    void addLockedButtons(engine::Node* background);
    void addDoneButton(engine::Node* background);
    void onConfirm();
    void close(const char* sound);

    int hero_ = 0;
    int slot_ = 0;
    int rowIndex_ = 0;
    std::string key_;
    bool built_ = false;
    ModalMask modal_;
    std::vector<Listener> listeners_;
};
