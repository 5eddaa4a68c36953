/*
 * Runs the chat board: it sends messages, lists the records that come back and turns a picked row
 * into a duel with its sender. analyseRecord splits a reply into records, adds them to the static
 * record_list and has showChatContent draw them. A tap on a row goes through pickRecord to
 * showBattle, and the duel button through askChallenge and fight2 to startChallengeBattle. Rows
 * hold indexes into record_list, so the list has to be redrawn whenever the records change.
 */
#include "frontend/shell/ChatScene.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string_view>

#include "battle/FightLoading.h"
#include "battle/MatchSettings.h"
#include "content/Stats_Missions.h"
#include "content/UnitInfo.h"
#include "core/Chinese.h"
#include "core/Data2.h"
#include "core/HttpNode.h"
#include "core/SD.h"
#include "core/SH.h"
#include "core/UT.h"
#include "core/ZOrder.h"
#include "core/gVar.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Scale9Sprite.h"
#include "engine/TextureCache.h"
#include "frontend/shell/GuideCheck.h"
#include "frontend/shell/HomeScene.h"
#include "frontend/shell/PK.h"
#include "frontend/shell/PageBattle.h"
#include "frontend/shell/SquadRecord.h"
#include "frontend/shell/Vip.h"
#include "frontend/toolkit/KeyLayer.h"
#include "frontend/toolkit/ToastNode.h"

// Kept in order of arrival: analyseRecord adds at the back and trims at the front. Being static,
// the records outlast the scene.
std::vector<std::unique_ptr<TChatRecord>> ChatScene::record_list;
std::string ChatScene::receive_str;
// The largest date among the records read so far; sendQuery passes it along with each message.
int ChatScene::last_date = 0;
// -1 means that no opponent is picked, and fight2 then asks for nothing.
int ChatScene::dest_user_id = -1;

namespace {

// Checked on the text as typed: in GBK the second byte of an ordinary
// double-byte character may be any of them.
constexpr std::string_view kForbiddenCharacters = "~`$";
constexpr int kFirstGrade = 1;
constexpr int kLastGrade = 10;
constexpr int kDuelMilitary = 60;
constexpr float kDuelPanelFromRight = 277;
constexpr float kDuelPanelY = 55;
constexpr float kNameX = 64;
constexpr float kBytesAdvance = 10;
const engine::Color3B kTimeColour(242, 212, 11);
const engine::Color3B kNameColour(226, 87, 179);
const engine::Color3B kRedText(255, 0, 0);
const engine::Color3B kGreenText(0, 255, 0);

// A text that does not convert whole is never sent: a zero byte would cut
// the converted text short.
bool toServerEncoding(const std::string& text, std::string& gbk) {
    // The output is overwritten even when the conversion fails, so callers may use it only after a
    // true result.
    gbk = text;
    return text.find('\0') == std::string::npos && Chinese::GBKToUTF8(gbk, "utf-8", "gbk") == 0;
}

// Used to judge how wide a name is drawn. A name that cannot be converted is measured by its own
// bytes instead.
std::size_t serverBytes(const std::string& text) {
    std::string gbk;
    return toServerEncoding(text, gbk) ? gbk.size() : text.size();
}

engine::Color3B textColour(int kind) {
    if (kind == TChatRecord::white) return engine::Color3B::WHITE;
    return kind == TChatRecord::red ? kRedText : kGreenText;
}

engine::Label* addLabel(engine::Node* parent, const std::string& text, float size, const engine::Color3B& colour,
                        const engine::Vec2& position) {
    engine::Label* label = engine::Label::createWithSystemFont(text, "Arial", size);
    label->setColor(colour);
    label->setAnchorPoint({0, 0});
    label->setPosition(position);
    parent->addChild(label);
    return label;
}

engine::Sprite* addCornerSprite(engine::Node* parent, const std::string& picture, const engine::Vec2& position) {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(position);
    parent->addChild(sprite);
    return sprite;
}

// Keeps the title picture within t1 to t10: grades 1 to 10 pass unchanged, while 0 or 11 becomes
// 1.
int titleGrade(int grade) { return grade >= kFirstGrade && grade <= kLastGrade ? grade : kFirstGrade; }

} // namespace

ChatScene* ChatScene::create() { return engine::createAutoreleased<ChatScene>(); }

bool ChatScene::init() { return engine::Scene::init(); }

void ChatScene::onEnter() {
    engine::Scene::onEnter();
    buildView();
}

void ChatScene::onExit() {
    // Takes these two pictures out of the texture cache on leaving, so they do not stay cached for
    // the sake of this scene alone.
    engine::TextureCache::getInstance()->removeTextureForKey("ui/chat/bg.jpg");
    engine::TextureCache::getInstance()->removeTextureForKey("ui/chat/descfight.png");
    engine::Scene::onExit();
}

void ChatScene::buildView() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    canSend_ = true;
    // The list and its row buttons are made later by showChatContent, which tests this pointer
    // before removing an old list.
    listView_ = nullptr;
    rowButtons_.clear();
    addCornerSprite(this, "ui/chat/bg.jpg", {0, 0});
    // The id is static, so without this reset an opponent picked in an earlier scene would still
    // be open to fight2.
    dest_user_id = -1;

    const engine::Vec2 panelAt(win.width - kDuelPanelFromRight, kDuelPanelY);
    descPanel_ = addCornerSprite(this, "ui/chat/desc.png", panelAt);
    // Lies at the same place as the general description; showBattle hides that one and puts up a
    // filled panel here.
    duelPanel_ = addCornerSprite(this, "ui/chat/descfight.png", panelAt);
    duelPanel_->setVisible(false);

    editBox_ = engine::ui::EditBox::create({450, 35}, engine::Scale9Sprite::create("ui/chat/sendEdit.png"),
                                           engine::Scale9Sprite::create("ui/chat/sendEdit.png"));
    editBox_->setName("chatEdit");
    editBox_->setAnchorPoint({0, 0});
    editBox_->setPosition({6, 5});
    editBox_->setPlaceHolder(UT::getConfStr("battleTip", "catpkno3"));
    editBox_->setFontColor(engine::Color3B::BLACK);
    // This limits characters, while passesChecks limits the bytes of the converted text. Both are
    // needed because one character may take two bytes.
    editBox_->setMaxLength(maxCharacters);
    editBox_->setInputMode(engine::ui::EditBox::InputMode::SINGLE_LINE);
    editBox_->setDelegate(this);
    addChild(editBox_);

    addButton(engine::ui::Button::create("ui/chat/refresh.png"), {607, 19}, "refresh", &ChatScene::refresh);

    engine::ui::Button* send = engine::ui::Button::create("ui/chat/sendbtn.png");
    send->setScale(1.1f);
    addButton(send, {520, 19}, "send", &ChatScene::sendChatMessage);

    engine::ui::Button* backButton = engine::ui::Button::create("ui/public/returnBtn.png", "ui/public/returnBtned.png");
    backButton->setAnchorPoint({0, 0});
    addButton(backButton, {5, win.height - 39}, "back", &ChatScene::back);

    auto* rest = engine::Sprite::create("ui/chat/restbg.png");
    rest->setPosition({win.width - 200, win.height - 17});
    addChild(rest);

    // The rank only chooses the button's look here; askChallenge tests it again on the click. The
    // button stays hidden until showBattle has an opponent to show.
    duelButton_ = PK::rank_id > 0
                      ? engine::ui::Button::create("ui/main/startBattleBtn.png", "ui/main/startBattleBtned.png")
                      : engine::ui::Button::create("ui/chat/arraybtn.png", "ui/chat/arraybtn2.png");
    duelButton_->setVisible(false);
    addButton(duelButton_, {win.width - 100, 23}, "duel", &ChatScene::askChallenge);

    // With user id 0 the view and its buttons are in place, but the first request is not
    // scheduled, and the key layer and the guide check are left out.
    if (gVar::user_id == 0) {
        ToastNode::refuse("lacknet");
        return;
    }
    scheduleOnce(&ChatScene::doTimerHttp, 0.01f);
    addChild(KeyLayer::Create(nullptr), ZOrder::kDialog);
    GuideCheck::RunChat();
}

// The action is a member function called on this scene, so a button needs only a method without
// arguments. The name lets the button be found among the children.
void ChatScene::addButton(engine::ui::Button* button, const engine::Vec2& position, const char* name,
                          void (ChatScene::*action)()) {
    button->setName(name);
    button->setPosition(position);
    button->addClickEventListener([this, action](engine::Ref*) { (this->*action)(); });
    addChild(button);
}

void ChatScene::refresh() {
    SH::playUISound("click");
    doTimerHttp(0.01f);
}

void ChatScene::back() {
    SH::playUISound("menu");
    engine::Director::getInstance()->replaceScene(HomeScene::Create(HomeScene::campaignPage));
}

// ---- sending ----

bool ChatScene::passesChecks(const std::string& typed, std::string& gbk) const {
    if (typed.empty()) {
        ToastNode::refuse("catwordNULL");
        return false;
    }
    if (!Chinese::checkLaw(typed)) return false;
    if (typed.find_first_of(kForbiddenCharacters) != std::string::npos || !toServerEncoding(typed, gbk)) {
        ToastNode::refuse("catwordLaw");
        return false;
    }
    if (gVar::user_id == 0) {
        ToastNode::refuse("lacknet");
        return false;
    }
    // Counted after conversion: 20 double-byte characters are 40 bytes here.
    if (gbk.size() > maxBytes) {
        ToastNode::refuse("catwordFull");
        return false;
    }
    // The typed text was not empty, but what is sent is the converted one, so that is tested too.
    if (gbk.empty()) {
        ToastNode::refuse("catwordNULL");
        return false;
    }
    if (!canSend_) {
        ToastNode::refuse("catWordMang");
        return false;
    }
    return true;
}

void ChatScene::sendChatMessage() {
    SH::playUISound("click");
    std::string gbk;
    if (!passesChecks(editBox_->getText(), gbk)) return;
    // Closed only after all checks have passed, so a refused text starts no pause. The timer opens
    // it again, not the reply, so a request that gets no answer does not block sending for good.
    canSend_ = false;
    scheduleOnce([this](float) { canSend_ = true; }, sendPause, sendPauseKey);
    request(sendQuery(gbk), &ChatScene::onSendReply);
}

// A player without a rank is sent under "P" and the user id, such as "P42", with military and rate
// 0. A ranked player whose name does not convert falls back to the same form but keeps the real
// military and rate. Name and content are URL-encoded because a bare "&" or "=" in them would
// break the query apart.
std::string ChatScene::sendQuery(const std::string& gbk) const {
    const bool ranked = PK::rank_id != 0;
    std::string name = "P" + std::to_string(gVar::user_id);
    std::string arenaName;
    if (ranked && toServerEncoding(PK::name, arenaName)) name = Chinese::UrlEncode(arenaName);
    return "type=10&user_id=" + std::to_string(gVar::user_id) + "&last_date=" + std::to_string(last_date) +
           "&vip1=" + std::to_string(Vip::getVip()) + "&vip2=0&name=" + name + "&content=" + Chinese::UrlEncode(gbk) +
           "&dest_user_id=0&dest_name=0&result=0&drop_gun=0&military=" +
           std::to_string(ranked ? PK::military : 0) + "&rate=" + std::to_string(ranked ? PK::rate : 0);
}

// The node is the scene's own child, so its reply never outlives the scene
// and holding the scene from the listener would only tie the two together.
void ChatScene::request(const std::string& query, void (ChatScene::*handler)(const std::string&)) {
    HttpNode* node = HttpNode::Create(query, false, false);
    addChild(node, ZOrder::kDialog);
    node->addConfirmListen([this, handler](std::string reply) { (this->*handler)(reply); });
}

// The edit box is emptied only here, so the typed text stays in place until a reply has come.
void ChatScene::onSendReply(const std::string& reply) {
    receive_str = reply;
    analyseRecord();
    editBox_->setText("");
    PageBattle::silenceSavePKArray();
}

// ---- the board ----

void ChatScene::analyseRecord() {
    if (!receive_str.empty()) {
        std::vector<std::string> pieces;
        UT::split(receive_str, "~", pieces);
        int damaged = 0;
        for (const std::string& piece : pieces) {
            // Null for a piece that cannot be read. Such pieces are counted and skipped, so one
            // bad record does not cost the others, and the log gets a single line per reply.
            std::unique_ptr<TChatRecord> record = TChatRecord::fromWire(piece);
            if (!record) {
                ++damaged;
                continue;
            }
            // The maximum is kept because a later piece may carry an earlier date. The date has to
            // be read before the next line moves the record away.
            last_date = std::max(last_date, record->date);
            record_list.push_back(std::move(record));
        }
        if (damaged > 0) {
            engine::Log::warning("chat: left out " + std::to_string(damaged) +
                                 " damaged chat records of the reply " + HttpNode::replyForLog(receive_str));
        }
        // Drops the oldest records beyond the limit: with five too many, the first five go. This
        // shifts the indexes, which the redraw below puts right.
        if (record_list.size() > keptRecords)
            record_list.erase(record_list.begin(), record_list.end() - static_cast<std::ptrdiff_t>(keptRecords));
    }
    // Runs for an empty reply as well, so the records already held are still drawn.
    showChatContent();
}

// Builds the whole list anew. The row buttons are children of the old list, so their pointers are
// dropped along with it.
void ChatScene::showChatContent() {
    if (listView_) listView_->removeFromParentAndCleanup(true);
    rowButtons_.clear();
    const auto count = static_cast<int>(record_list.size());
    listView_ = engine::ui::ScrollView::create();
    listView_->setName("chatList");
    listView_->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    listView_->setBounceEnabled(true);
    listView_->setContentSize({listWidth, listHeight});
    listView_->setInnerContainerSize({listWidth, rowHeight * static_cast<float>(count)});
    listView_->setAnchorPoint({0, 0});
    listView_->setPosition({8, 58});
    addChild(listView_);
    // Rows are placed upwards from here, newest first, so the newest is lowest. When they do not
    // fill the view they are pushed to its top: in a view 300 high, 3 rows of 20 start at 240 and
    // end at 300. When they overfill it, they start at 0.
    const float lowest = std::max(0.0f, listHeight - rowHeight * static_cast<float>(count));
    for (int i = count - 1, row = 0; i >= 0; --i, ++row)
        addRow(listView_->getInnerContainer(), i, lowest + rowHeight * static_cast<float>(row));
    // The newest row is at the bottom, so the list opens there.
    listView_->jumpToBottom();
}

void ChatScene::addRow(engine::Node* inner, int index, float y) {
    const TChatRecord& record = *record_list[static_cast<std::size_t>(index)];
    engine::Sprite* line = addCornerSprite(inner, "ui/chat/line.png", {0, y});
    addLabel(line, "(" + record.shownTime() + ")", 12, kTimeColour, {0, 3});
    addLabel(line, "[", 17, engine::Color3B::WHITE, {56, 1});

    engine::ui::Button* button =
        engine::ui::Button::create("ui/chat/clickArena.png", "ui/chat/clickArenaed.png", "ui/chat/clickArenaed.png");
    // The index is the button's name, by which pickRecord later finds the picked one.
    button->setName(std::to_string(index));
    // Lets the touch through to the list as well, so that a drag begun on a name can still scroll.
    button->setSwallowTouches(false);
    button->setAnchorPoint({0, 0});
    button->setPosition({kNameX, 1});
    button->addTouchEventListener([this, index](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
        onRowTouch(sender, type, index);
    });
    line->addChild(button);
    rowButtons_.push_back(button);

    addLabel(line, record.name, 17, record.isUnranked() ? engine::Color3B::WHITE : kNameColour, {kNameX, 1});
    // The message starts right after the name, at 10 units per byte: a name of 6 bytes puts it at
    // 64 + 60 = 124. A double-byte character counts as two advances.
    const float textX = kNameX + kBytesAdvance * static_cast<float>(serverBytes(record.name));
    addLabel(line, "]:" + record.content, 17, textColour(record.colour), {textX, 1});
}

void ChatScene::onRowTouch(engine::Ref* sender, engine::ui::Widget::TouchEventType type, int index) {
    auto* button = static_cast<engine::ui::Button*>(sender);
    // World height is used because the button does not move within its row; when the list scrolls,
    // only its place on the screen changes.
    const int worldY = static_cast<int>(button->convertToWorldSpace({0, 0}).y);
    switch (type) {
    case engine::ui::Widget::TouchEventType::BEGAN:
        touchStartY_ = worldY;
        moved_ = false;
        break;
    case engine::ui::Widget::TouchEventType::MOVED:
        moved_ = true;
        break;
    case engine::ui::Widget::TouchEventType::ENDED:
        // A drag that shifted the row by tapSlop or more was a scroll and picks nothing. A finger
        // that moved without shifting the row that far still counts as a tap.
        if (moved_ && std::abs(worldY - touchStartY_) >= tapSlop) return;
        pickRecord(index);
        break;
    case engine::ui::Widget::TouchEventType::CANCELED:
        break;
    }
}

// The player's own record and unranked senders are refused before anything is stored, so an
// earlier pick stays as it was.
void ChatScene::pickRecord(int index) {
    SH::playUISound("click");
    if (index < 0 || index >= static_cast<int>(record_list.size())) return;
    const TChatRecord& record = *record_list[static_cast<std::size_t>(index)];
    if (record.user_id == gVar::user_id) {
        ToastNode::refuse("catpkno2");
        return;
    }
    if (record.isUnranked()) {
        ToastNode::refuse("catpkno1");
        return;
    }
    dest_user_id = record.user_id;
    Data2::chat_hero2_military = record.grade;
    showBattle(index);
    // The picked row's button is disabled, so it cannot be picked twice in a row; the others are
    // enabled again, which frees the previous pick.
    const std::string name = std::to_string(index);
    for (engine::ui::Button* button : rowButtons_) {
        const bool picked = button->getName() == name;
        button->setBright(!picked);
        button->setEnabled(!picked);
    }
}

void ChatScene::showBattle(int index) {
    if (index < 0 || index >= static_cast<int>(record_list.size())) return;
    const TChatRecord& record = *record_list[static_cast<std::size_t>(index)];
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    duelButton_->setVisible(true);
    descPanel_->setVisible(false);
    // The panel is replaced rather than changed, which takes the former opponent's name and title
    // away with it.
    if (duelPanel_) duelPanel_->removeFromParentAndCleanup(true);
    duelPanel_ = addCornerSprite(this, "ui/chat/descfight.png", {win.width - kDuelPanelFromRight, kDuelPanelY});
    duelPanel_->setName("duelPanel");
    addLabel(duelPanel_, record.name, 17, kNameColour, {125, 357})->setName("duelName");
    auto* title = engine::Sprite::create("ui/pk/title/t" + std::to_string(titleGrade(record.grade)) + ".png");
    title->setName("duelTitle");
    title->setPosition({105, 57});
    duelPanel_->addChild(title);
}

// ---- duels ----

void ChatScene::askChallenge() {
    // A player without an arena rank is told so and taken to the arena page instead.
    if (PK::rank_id <= 0) {
        ToastNode::refuse("catnopk");
        engine::Director::getInstance()->replaceScene(HomeScene::Create(HomeScene::arenaPage));
        return;
    }
    // The VIP level sets how many challenges are allowed: with 3 allowed and 2 counted one is left
    // and the duel goes on, with 3 counted it is refused.
    if (Vip::getVipChatTimes() - challengeCount_ > 0) {
        fight2();
        return;
    }
    ToastNode::refuse("catnopkvip");
}

void ChatScene::fight2() {
    // Needs an opponent chosen by pickRecord.
    if (dest_user_id == -1) return;
    request("type=11&user_id=" + std::to_string(gVar::user_id) + "&dest_user_id=" + std::to_string(dest_user_id),
            &ChatScene::startChallengeBattle);
}

// A reply without one sound record starts no duel.
void ChatScene::startChallengeBattle(const std::string& reply) {
    MatchSettings::Squad squad = SquadRecord::readSquad(reply, "chat");
    // Tested before any shared setting is written, so a failed reply leaves the match settings and
    // the scene as they were.
    if (squad.empty()) {
        ToastNode::refuse("accessEnemyDataErr");
        return;
    }
    MatchSettings::setQmSquadCodeBots(std::move(squad));
    SD::curStage = Stats_Missions::arenaStage;
    // Replaces the grade that pickRecord stored, so both sides enter the duel with the same value.
    Data2::chat_hero2_military = kDuelMilitary;
    Data2::chat_hero1_military = kDuelMilitary;
    MatchSettings::matchType = MatchSettings::chatDuel;
    // Comes after the squad, the stage, both military values and the match type have been set, so
    // the setup can draw on all of them.
    MatchSettings::setupMatchNew();
    SH::playUISound("battlestart");
    engine::Director::getInstance()->replaceScene(FightLoading::create(true));
}
