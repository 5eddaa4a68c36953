/*
 * Shows the player's past arena fights in a panel over the arena page. requestRecords asks the
 * server, onFightRecordReply cuts the reply into records, and showRecord drops the unreadable ones
 * and builds the rows. recordPanel_ doubles as the open flag: while it is set no further request
 * or panel is made, and closeRecords has to clear it. A row's revenge button sets the opponent and
 * enters the same fight() as the ranking.
 */
#include <cstddef>
#include <string>
#include <vector>

#include "core/Chinese.h"
#include "core/HttpNode.h"
#include "core/SH.h"
#include "core/UT.h"
#include "core/ZOrder.h"
#include "core/gVar.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "frontend/shell/PK.h"

namespace {

constexpr std::size_t kRecordFields = 6;
constexpr int kPanelZ = 10000;
constexpr float kRecordHeight = 60;
// Six rows of 60 fill the 360 of height.
constexpr engine::Size kRecordView{515, 360};

// Fields of a fight record.
enum RecordField { fightTime, attacker, revengeTarget, otherName, ownName, outcome };

// The record's fields, or nothing when it is short or its ids or outcome
// are no numbers.
std::vector<std::string> recordFields(const std::string& record) {
    // "5_77_12_abc_xyz_1" reads as time 5, attacker 77, revenge target 12, two names and outcome
    // 1. An empty result means rejected, so callers must test for it before indexing; a returned
    // record has at least six fields, and its ids and outcome are known to parse.
    std::vector<std::string> fields;
    UT::split(record, "_", fields);
    if (fields.size() < kRecordFields || !UT::parseWholeInt(fields[attacker]) ||
        !UT::parseWholeInt(fields[revengeTarget]) || !UT::parseWholeInt(fields[outcome]))
        return {};
    return fields;
}

bool ownFight(const std::vector<std::string>& fields) {
    return UT::parseWholeInt(fields[attacker]) == gVar::user_id;
}

std::string recordLine(const std::vector<std::string>& fields) {
    // Outcome "0" is the failure text; every other number counts as success.
    const std::string result = UT::getConfStr("word", fields[outcome] != "0" ? "pkrecordsuccess" : "pkrecordfailor");
    if (ownFight(fields)) return fields[fightTime] + ":" + UT::getConfStr("word", "pkrecord2") + Chinese::getShowStr(fields[ownName].c_str()) + result;
    return fields[fightTime] + ":" + Chinese::getShowStr(fields[otherName].c_str()) + UT::getConfStr("word", "pkrecord1") + result;
}

} // namespace

void PK::requestRecords() {
    SH::playUISound("click");
    if (recordPanel_) return;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    HttpNode* request = HttpNode::Create("type=6&user_id=" + std::to_string(gVar::user_id), false, false);
    scene->addChild(request, ZOrder::kRequest);
    // Keeps the page alive until the reply comes, even if it has left the screen by then.
    engine::RefPtr<PK> self(this);
    request->addConfirmListen([self](const std::string& reply) { self->onFightRecordReply(reply); });
}

void PK::onFightRecordReply(const std::string& reply) {
    // A page that is no longer shown ignores the reply. Two quick taps can send two requests, and
    // the second reply then finds the panel open and is dropped.
    if (!isRunning() || recordPanel_) return;
    std::vector<std::string> records;
    // An empty reply stands for no records and must not reach split, so that showRecord gets an
    // empty list.
    if (!reply.empty()) UT::split(reply, ":", records);
    showRecord(&records);
}

// Expects a valid pointer and no open panel, since recordPanel_ is overwritten. Records are
// filtered before anything is built because the list's height comes from the number of rows kept.
void PK::showRecord(std::vector<std::string>* records) {
    std::vector<std::vector<std::string>> rows;
    for (const std::string& record : *records) {
        std::vector<std::string> fields = recordFields(record);
        if (fields.empty()) {
            engine::Log::warning("PK: fight record left out: " + HttpNode::replyForLog(record));
            continue;
        }
        rows.push_back(std::move(fields));
    }
    recordPanel_ = engine::Sprite::create("ui/pk/record/bg.png");
    recordPanel_->setAnchorPoint({0, 0});
    recordPanel_->setPosition(3, 63);
    addChild(recordPanel_, kPanelZ);
    if (rows.empty()) {
        noRecords_ = addPicture(recordPanel_, "ui/pk/record/null.png", 220, 357);
    } else {
        // Eight records make an inner height of 480: the first row sits at 420 and the last at 420
        // - 7 * 60 = 0.
        recordScroll_ = addList(recordPanel_, kRecordView, kRecordHeight * static_cast<float>(rows.size()), {3, 5});
        // From the top of the list downwards, however many records came.
        const float top = recordScroll_->getInnerContainerSize().height - kRecordHeight;
        for (std::size_t i = 0; i < rows.size(); ++i)
            addRecordRow(recordScroll_, rows[i], top - kRecordHeight * static_cast<float>(i));
    }
    auto* close = engine::ui::Button::create("ui/public/close.png", "ui/public/closeed.png");
    close->setName("recordclose");
    close->setPosition(539, 361);
    close->addClickEventListener([this](engine::Ref*) { closeRecords(); });
    recordPanel_->addChild(close);
}

void PK::addRecordRow(engine::Node* parent, const std::vector<std::string>& fields, float y) {
    engine::Sprite* row = addPicture(parent, "ui/pk/record/bg1.png", 0, y);
    engine::Label* line = engine::Label::createWithSystemFont(recordLine(fields), "Arial", 16);
    line->setTextColor({0, 0, 0, 255});
    line->setAnchorPoint({0, 0});
    line->setPosition(18, 16);
    row->addChild(line);
    auto* revenge = engine::ui::Button::create("ui/pk/record/kill1.png", "ui/pk/record/kill2.png");
    revenge->setName(fields[revengeTarget]);
    revenge->setPosition(457, 26);
    // Revenge is offered only where somebody else attacked and the outcome is not "0".
    revenge->setVisible(!ownFight(fields) && fields[outcome] != "0");
    // The dereference relies on recordFields having parsed this field.
    const int target = *UT::parseWholeInt(fields[revengeTarget]);
    // The handler takes copies, because the fields live in a local of showRecord and are gone by
    // the time of a tap.
    const std::string targetName = Chinese::getShowStr(fields[otherName].c_str());
    // Revenge may aim at any rank, the top three included.
    revenge->addClickEventListener([target, targetName](engine::Ref*) {
        SH::playUISound("battlestart");
        // The opponent has to be set before fight(), which reads it from the statics.
        dest_name = targetName;
        dest_user_id = target;
        fight();
    });
    row->addChild(revenge);
}

void PK::closeRecords() {
    SH::playUISound("close");
    if (!recordPanel_) return;
    recordPanel_->removeFromParent();
    // Removing the panel takes its children along, so the pointers to them are cleared too. With
    // recordPanel_ null, the records, line-up and shop buttons work again.
    recordPanel_ = nullptr;
    recordScroll_ = nullptr;
    noRecords_ = nullptr;
}
