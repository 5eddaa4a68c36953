#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/ModalMask.h"
#include "engine/Layer.h"
#include "engine/Ref.h"

class HttpNode;

// The arena result after an arena fight: reports the outcome to the game
// server, then shows the arena points, the gold reward, the rank and the
// title picture the server names; its one button leaves the battle. Nothing
// is drawn while the report is out; when it fails the view comes with the
// default title, so the player always gets the button.
class DialogPKResult : public engine::Layer {
public:
    // Title ids the server may name; anything else gets the default title.
    static constexpr int kLastTitle = 99;

    static DialogPKResult* Create(int userId, int rankId, int destUserId, int destRankId, bool win,
                                  const std::string& name, const std::string& destName);
    using engine::Layer::init;
    bool init(int userId, int rankId, int destUserId, int destRankId, bool win, const std::string& name,
              const std::string& destName);
    void onEnter() override;
    void onExit() override;

    // Arena points for the outcome and the two ranks.
    int getScore() const;
    // The gold reward; the first call adds it to the player's gold.
    int getRewardGold();
    // The opponent's rank when won, the player's own when lost.
    int getRankId() const;
    static int getMilitary(const std::string& reply);
    // "ui/pk/title/t" + the reply's title id + ".png".
    static std::string titlePicture(const std::string& reply);
    std::string resultQuery() const;

    int userId = 0;
    int rankId = 0;
    int destUserId = 0;
    int destRankId = 0;
    bool win = false;
    std::string name;
    std::string destName;

private:
    void sendResult();
    void watchRequest(float dt);
    void stopListening();
    void showResult(const std::string& reply);
    void addNumbers(engine::Node* panel);
    void leave();

    ModalMask modal_;
    engine::RefPtr<HttpNode> request_;
    // Shared with the request's listener, which outlives this dialog.
    std::shared_ptr<bool> listening_ = std::make_shared<bool>(false);
    bool shown_ = false;
    std::optional<int> rewardGold_;
};
