#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ScrollView.h"
#include "frontend/shell/TChatRecord.h"

// The chat board kept on the game server, and its duels. A sent message
// brings back the board's newer lines, which the scene keeps (the newest
// 50) and lists; tapping another ranked player's line picks him, and the
// duel button asks the server for his squad and starts the duel.
class ChatScene : public engine::Scene, public engine::ui::EditBoxDelegate {
public:
    static constexpr std::size_t keptRecords = 50;
    static constexpr int maxCharacters = 20;
    // GBK bytes of the longest message.
    static constexpr std::size_t maxBytes = 40;
    static constexpr float sendPause = 2.0f;
    static constexpr const char* sendPauseKey = "door_scheduleOnce";
    static constexpr float rowHeight = 25;
    static constexpr float listWidth = 550;
    static constexpr float listHeight = 375;
    // A row that moved this far or more under the finger was scrolled.
    static constexpr int tapSlop = 3;

    // The kept lines, oldest first; they outlive the scene.
    static std::vector<std::unique_ptr<TChatRecord>> record_list;
    // The last send reply as it came.
    static std::string receive_str;
    // The newest line date seen; sent with every message.
    static int last_date;
    // The user id of the player picked for a duel; -1 while none is.
    static int dest_user_id;

    // The caller replaces the running scene with it.
    static ChatScene* create();
    bool init() override;

    void onEnter() override;
    void onExit() override;

    // Asks the server for the picked player's squad; nothing while none is picked.
    void fight2();
    // Reads receive_str into the kept lines and lists them again.
    void analyseRecord();
    void showChatContent();
    // The duel panel for the kept line at index.
    void showBattle(int index);
    void doTimerHttp(float) {}
    void start(float) {}

    void sendChatMessage();
    void askChallenge();

    void editBoxEditingDidBegin(engine::ui::EditBox*) override {}
    void editBoxEditingDidEnd(engine::ui::EditBox*) override {}
    void editBoxTextChanged(engine::ui::EditBox*, const std::string&) override {}
    void editBoxReturn(engine::ui::EditBox*) override {}

    engine::ui::EditBox* getEditBox() const { return editBox_; }
    engine::ui::ScrollView* getListView() const { return listView_; }
    engine::ui::Button* getDuelButton() const { return duelButton_; }
    // The row buttons, newest line first.
    const std::vector<engine::ui::Button*>& getRowButtons() const { return rowButtons_; }
    bool canSend() const { return canSend_; }

private:
    // The local checks in order; the first that fails shows its refusal.
    // On success gbk holds the text in the server's encoding.
    bool passesChecks(const std::string& typed, std::string& gbk) const;
    std::string sendQuery(const std::string& gbk) const;
    void onSendReply(const std::string& reply);
    void startChallengeBattle(const std::string& reply);
    void request(const std::string& query, void (ChatScene::*handler)(const std::string&));

    void buildView();
    void addButton(engine::ui::Button* button, const engine::Vec2& position, const char* name, void (ChatScene::*action)());
    void addRow(engine::Node* inner, int index, float y);
    void onRowTouch(engine::Ref* sender, engine::ui::Widget::TouchEventType type, int index);
    void pickRecord(int index);
    void refresh();
    void back();

    engine::Sprite* descPanel_ = nullptr;
    engine::Sprite* duelPanel_ = nullptr;
    engine::ui::Button* duelButton_ = nullptr;
    engine::ui::EditBox* editBox_ = nullptr;
    engine::ui::ScrollView* listView_ = nullptr;
    std::vector<engine::ui::Button*> rowButtons_;
    int challengeCount_ = 0;
    bool canSend_ = false;
    int touchStartY_ = 0;
    bool moved_ = false;
};
