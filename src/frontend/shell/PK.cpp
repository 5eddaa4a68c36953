/*
 * Builds the arena page out of one server reply. When a page is created, init loads the stored
 * line-up and parses resultStr into the statics; the first onEnter then draws the top bar, the
 * ranking and the line-up from them, so parsing has to come before drawing. A tap on a ranking row
 * writes the dest_ statics, which fight() later reads without needing the page. Dialogs are hung
 * on the running scene rather than on the page, and an open records panel (recordPanel_ not null)
 * blocks the line-up page and the score shop.
 */
#include "frontend/shell/PK.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <optional>

#include "content/Stats_Missions.h"
#include "core/Chinese.h"
#include "core/HttpNode.h"
#include "core/SD.h"
#include "core/SH.h"
#include "core/UT.h"
#include "core/ZOrder.h"
#include "core/gVar.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"
#include "frontend/shell/PageBattle.h"
#include "frontend/shell/ScoreMall.h"
#include "frontend/toolkit/HeroNode.h"
#include "frontend/toolkit/NameEdit.h"
#include "frontend/toolkit/NumNode.h"
#include "frontend/toolkit/ToastNode.h"

int PK::rank_id = 0;
std::string PK::name = "testname";
// A reference, not a copy: a grade written here lands directly in gVar.
int& PK::military = gVar::military;
int PK::todaytimes = 0;
int PK::score = 0;
int PK::rate = 0;
std::string PK::resultStr;
std::vector<std::unique_ptr<TRankList>> PK::rank_list;
int PK::dest_user_id = PK::noOpponent;
int PK::dest_rank_id = 0;
std::string PK::dest_name;

namespace {

constexpr const char* kBackground = "ui/pk/bg.jpg";
constexpr int kPlayerDataFields = 5;
constexpr int kRankZ = 1;
constexpr float kRowHeight = 55;
// At 330 high and 55 a row, six rows are in view at once.
constexpr engine::Size kRankView{292, 330};
constexpr float kRankScrollSeconds = 0.1f;
constexpr engine::Color3B kRankColour{235, 119, 128};
constexpr engine::Color3B kDistrictColour{206, 161, 51};
constexpr engine::Color3B kNameColour{88, 189, 234};
constexpr float kTopNumberScale = 0.8f;
constexpr float kTopTitleScale = 0.7f;
constexpr float kRowTitleScale = 0.8f;
// Ranks this far or more above the player's show as out of reach.
constexpr int kFarAbove = 21;

// A negative number would wrap to a huge index, which is why pickOpponentRow tests the sign before
// calling this.
std::size_t at(int i) { return static_cast<std::size_t>(i); }

std::string titlePicture(int military) { return "ui/pk/title/t" + std::to_string(military) + ".png"; }

engine::Label* addLabel(engine::Node* parent, const std::string& text, float size, engine::Color3B colour, float x,
                        float y) {
    engine::Label* label = engine::Label::createWithSystemFont(text, "Arial", size);
    label->setTextColor({colour.r, colour.g, colour.b, 255});
    label->setAnchorPoint({0, 0});
    label->setPosition(x, y);
    parent->addChild(label);
    return label;
}

NumNode* addNumber(engine::Node* parent, int value, engine::Color3B colour, float x, float y, float scale) {
    NumNode* number = NumNode::Create(1, value, colour);
    number->setPosition(x, y);
    number->setScale(scale);
    parent->addChild(number);
    return number;
}

engine::ui::Button* addButton(engine::Node* parent, const std::string& name, const std::string& normal,
                              const std::string& pressed, float x, float y) {
    engine::ui::Button* button = engine::ui::Button::create(normal, pressed);
    button->setName(name);
    button->setPosition(x, y);
    parent->addChild(button);
    return button;
}

// The pictures of a ranking row, by the row's rank against the player's.
struct RowLook {
    std::string normal;
    std::string pressed;
    std::string disabled;
};

// A smaller number is a better rank. With the player at 50, rank 30 is 20 above and gets bg2, rank
// 29 is 21 above and gets bg12, and rank 51 gets bg3. The top three are tested first, so a player
// at rank 2 sees bg1 on the own row too. For an unranked player no row is above, which leaves bg3
// for everything past the top three.
RowLook rowLook(int rank) {
    const auto look = [](const std::string& stem) {
        // The disabled picture equals the pressed one because pickOpponentRow marks the chosen row
        // by disabling it.
        return RowLook{"ui/pk/" + stem + ".png", "ui/pk/" + stem + "ed.png", "ui/pk/" + stem + "ed.png"};
    };
    if (rank >= 1 && rank <= PK::topRanks) return look("bg1");
    if (rank < PK::rank_id) return PK::rank_id - rank < kFarAbove ? look("bg2") : look("bg12");
    if (rank == PK::rank_id) return {"ui/pk/bg3self.png", "ui/pk/bg3self.png", "ui/pk/bg3self.png"};
    return look("bg3");
}

// Where the line-up's figures stand, by the number shown.
struct Place {
    int badge;
    engine::Vec2 position;
    float scale;
};
// Indexed by the order lineUpHeroes returns. The fifth entry belongs to the captain: lowest on the
// page, largest at 1.5, and added last so that it is drawn over the others.
constexpr std::array<Place, PK::shownHeroes> kFivePlaces{{{-1, {70, 160}, 1.2f},
                                                          {1, {320, 160}, 1.2f},
                                                          {-1, {130, 130}, 1.4f},
                                                          {1, {260, 130}, 1.4f},
                                                          {0, {195, 100}, 1.5f}}};
constexpr std::array<Place, PK::shownHeroes - 1> kFewPlaces{
    {{-1, {110, 140}, 1.2f}, {2, {195, 125}, 1.2f}, {1, {280, 140}, 1.2f}, {0, {195, 100}, 1.5f}}};

// The arena line-up's heroes (1-based), captain last; an entry naming no
// hero is left out.
std::vector<int> lineUpHeroes() {
    std::vector<int> entries;
    for (const int entry : gVar::array_list[at(gVar::arenaLineUp)])
        if (entry != 0 && entry >= -gVar::heroCount && entry <= gVar::heroCount) entries.push_back(entry);
    // The captain is stored as a negative number, so a descending sort puts it last: 3, -7, 5
    // becomes 5, 3, -7 and then 5, 3, 7. The signs may only be dropped after the sort.
    std::sort(entries.begin(), entries.end(), PK::sortHero);
    for (int& entry : entries) entry = std::abs(entry);
    return entries;
}

} // namespace

PK* PK::Create() { return engine::createAutoreleased<PK>(); }

engine::Sprite* PK::addPicture(engine::Node* parent, const std::string& picture, float x, float y, int z) {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(x, y);
    parent->addChild(sprite, z);
    return sprite;
}

bool PK::init() {
    if (!engine::Layer::init()) return false;
    // Read afresh for each page, since lineUpHeroes works from this array and not from the store.
    gVar::getValueVectorByKey("array_list" + std::to_string(gVar::arenaLineUp),
                              gVar::array_list[at(gVar::arenaLineUp)]);
    parseRanking(resultStr);
    return true;
}

engine::ui::ScrollView* PK::addList(engine::Node* parent, engine::Size view, float innerHeight, engine::Vec2 at) {
    auto* list = engine::ui::ScrollView::create();
    list->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    list->setBounceEnabled(true);
    list->setContentSize(view);
    list->setInnerContainerSize({view.width, innerHeight});
    list->setAnchorPoint({0, 0});
    list->setPosition(at);
    parent->addChild(list);
    return list;
}

// The reply is cut at "|" into the user id, the player's data and any number of row groups, each
// cut again at ":". So "7|4_abc_2_3_150|r1:r2" holds user id 7, one data token and two rows. The
// old list and the chosen opponent go first, so they are lost even when the new reply turns out
// unreadable; a user id that is not positive leaves the known one in place.
void PK::parseRanking(const std::string& reply) {
    rank_list.clear();
    dest_user_id = noOpponent;
    dest_rank_id = 0;
    dest_name.clear();
    std::vector<std::string> tokens;
    UT::split(reply, "|", tokens);
    if (const std::optional<int> id = UT::parseWholeInt(tokens[0]); id && *id > 0) {
        gVar::user_id = *id;
    } else {
        engine::Log::warning("PK: ranking reply without a user id: " + HttpNode::replyForLog(reply));
    }
    if (tokens.size() > 1) parsePlayerData(tokens[1]);
    for (std::size_t t = 2; t < tokens.size(); ++t) {
        // An empty group, as after a closing "|", is no error and is passed over without a
        // warning.
        if (tokens[t].empty()) continue;
        std::vector<std::string> rows;
        UT::split(tokens[t], ":", rows);
        for (const std::string& row : rows) {
            if (auto entry = TRankList::fromRow(row)) {
                rank_list.push_back(std::move(entry));
            } else {
                engine::Log::warning("PK: ranking row left out: " + HttpNode::replyForLog(row));
            }
        }
    }
}

// Fields in order: rank, name, title grade, fights today, points. "4_abc_2_3_150" means rank 4,
// title 2, three fights and 150 points. The rank has no range check, which lets the negative value
// of an unranked player through. Nothing is assigned until every number has been read, so the
// statics never mix two replies.
void PK::parsePlayerData(const std::string& token) {
    std::vector<std::string> fields;
    UT::split(token, "_", fields);
    // Indexes without a bounds check; call it only once complete is known to be true.
    const auto number = [&fields](int f) { return UT::parseWholeInt(fields[at(f)]); };
    const bool complete = fields.size() >= kPlayerDataFields;
    const std::optional<int> rank = complete ? number(0) : std::nullopt;
    const std::optional<int> grade = complete ? number(2) : std::nullopt;
    const std::optional<int> fights = complete ? number(3) : std::nullopt;
    const std::optional<int> points = complete ? number(4) : std::nullopt;
    if (!rank || !grade || !fights || !points || !TRankList::isTitle(*grade) || *fights < 0 || *points < 0) {
        engine::Log::warning("PK: arena data left out: " + HttpNode::replyForLog(token));
        return;
    }
    rank_id = *rank;
    name = Chinese::getShowStr(fields[1].c_str());
    military = *grade;
    todaytimes = *fights;
    // What the score shop spent stays spent.
    score = ScoreMall::pointsLeft(*points);
    // The full points as sent, whereas score holds only what pointsLeft leaves of them.
    rate = *points;
    gVar::saveRestData();
    // The home scene's arena counter shows the new points at its next refresh.
    gVar::needUpdateGold = true;
}

void PK::onEnter() {
    engine::Layer::onEnter();
    // A layer can enter the stage more than once; building again would add a second set of
    // children over the first.
    if (built_) return;
    built_ = true;
    buildView();
}

void PK::onExit() {
    engine::Layer::onExit();
    engine::TextureCache::getInstance()->removeTextureForKey(kBackground);
}

void PK::buildView() {
    recordPanel_ = nullptr;
    recordScroll_ = nullptr;
    noRecords_ = nullptr;
    heroes_.clear();
    // Children with equal z are drawn in the order they were added, so the background has to come
    // first.
    addPicture(this, kBackground, 0, 0);
    showPK();
    addRank();
    showHero();
    PageBattle::silenceSavePKArray();
}

void PK::showPK() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Sprite* top = addPicture(this, "ui/pk/top.png", 0, win.height - 76);
    // The white label goes in first, one point right of and above the coloured one, and shows as
    // its edge. Both must always carry the same text, see onRenameDone.
    nameShadow_ = addLabel(top, name, 14, engine::Color3B::WHITE, 15, 9);
    nameLabel_ = addLabel(top, name, 14, kNameColour, 14, 8);
    renameButton_ = addButton(top, "rename", "ui/pk/editArena.png", "ui/pk/editArenaed.png", 40, 0);
    renameButton_->setAnchorPoint({0, 0});
    renameButton_->addClickEventListener([this](engine::Ref*) { rename(); });
    if (rank_id == unranked) {
        renameButton_->setBright(false);
        renameButton_->setEnabled(false);
        renameButton_->setVisible(false);
    }
    addNumber(top, rank_id, kRankColour, 184, 9, kTopNumberScale);
    addPicture(top, titlePicture(military), 283, 7)->setScale(kTopTitleScale);
    // Free fights left: 3 fights of 10 leave 7, and 12 fights show 0 rather than -2.
    addNumber(top, std::max(0, freeFights - todaytimes), kRankColour, 427, 9, kTopNumberScale);
    addNumber(top, gVar::district, kDistrictColour, 462, 9, kTopNumberScale);
    addPicture(this, "ui/pk/tip.png", 0, win.height - 185);
    addButtonBar(addPicture(this, "ui/pk/line.png", 10, 55));
}

void PK::addButtonBar(engine::Node* bar) {
    addButton(bar, "records", "ui/pk/recordbtn1.png", "ui/pk/recordbtn2.png", 57, 25)
        ->addClickEventListener([this](engine::Ref*) { requestRecords(); });
    addButton(bar, "lineup", "ui/pk/array1.png", "ui/pk/array2.png", 177, 25)
        ->addClickEventListener([this](engine::Ref*) {
            // The sound is played here because arrayAction has none of its own, while the handlers
            // of the other two buttons play theirs.
            SH::playUISound("menu");
            arrayAction();
        });
    addButton(bar, "scoreshop", "ui/pk/recordbtn3.png", "ui/pk/recordbtn3ed.png", 297, 25)
        ->addClickEventListener([this](engine::Ref*) { openScoreShop(); });
}

// Sorting puts the largest rank number first. Row 0 sits at the bottom of the list, so the best
// rank ends up at the top without turning the positions round. The sort must come before the rows
// are made, because each button remembers its index into rank_list.
void PK::addRank() {
    std::sort(rank_list.begin(), rank_list.end(),
              [](const auto& a, const auto& b) { return sortRank(*a, *b); });
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Sprite* panel = addPicture(this, "ui/pk/rankbg.png", win.width - 300, 50, kRankZ);
    rankScroll_ = addList(panel, kRankView, kRowHeight * static_cast<float>(rank_list.size()), {3, 20});
    addPicture(panel, "ui/pk/ranktitle.png", 0, 0);
    rowButtons_.clear();
    int ownRow = 0;
    for (std::size_t i = 0; i < rank_list.size(); ++i) {
        addRankRow(rankScroll_, *rank_list[i], static_cast<int>(i));
        if (rank_list[i]->rank == rank_id) ownRow = static_cast<int>(i) + 1;
    }
    const int rows = static_cast<int>(rank_list.size());
    // Percent 0 is the top and 100 the bottom, while ownRow counts from the bottom starting at 1.
    // In 20 rows with the player at index 4, ownRow is 5 and the list scrolls to 100 - 25 = 75. A
    // player who is not listed keeps ownRow 0 and sees the bottom. The test also keeps an empty
    // list from dividing by zero.
    if (rows > 0)
        rankScroll_->scrollToPercentVertical(static_cast<float>(100 - ownRow * 100 / rows), kRankScrollSeconds, true);
}

void PK::addRankRow(engine::Node* parent, const TRankList& row, int index) {
    const RowLook look = rowLook(row.rank);
    auto* button = engine::ui::Button::create(look.normal, look.pressed, look.disabled);
    button->setName(std::to_string(index));
    button->setAnchorPoint({0, 0});
    button->setPosition(0, kRowHeight * static_cast<float>(index));
    button->addClickEventListener([this, index](engine::Ref*) { pickOpponentRow(index); });
    parent->addChild(button);
    rowButtons_.push_back(button);
    addLabel(button, Chinese::getShowStr(row.name.c_str()), 14, engine::Color3B::BLACK, 77, 29);
    addNumber(button, row.rank, engine::Color3B::BLACK, 2, 16, 1);
    addPicture(button, titlePicture(row.military), 224, 29)->setScale(kRowTitleScale);
}

// The top ranks are open to players ranked close to them (or unranked).
void PK::pickOpponentRow(int row) {
    SH::playUISound("click");
    // rank_list is static and can be parsed anew, so a button's index is checked against the
    // present size.
    if (row < 0 || at(row) >= rank_list.size()) return;
    const TRankList& picked = *rank_list[at(row)];
    // The player's own row cannot be an opponent; the tap leaves the earlier choice alone.
    if (picked.rank == rank_id) return;
    // Rank 20 may still pick rank 3, rank 21 may not. The unranked value is negative and so
    // passes.
    if (picked.rank <= topRanks && rank_id > topRankFloor) {
        ToastNode::refuse("PK100");
        return;
    }
    dest_user_id = picked.user_id;
    dest_name = Chinese::getShowStr(picked.name.c_str());
    dest_rank_id = picked.rank;
    // All rows are released before the new one is disabled, so at most one looks chosen.
    for (engine::ui::Button* button : rowButtons_) {
        button->setBright(true);
        button->setEnabled(true);
    }
    rowButtons_[at(row)]->setBright(false);
    rowButtons_[at(row)]->setEnabled(false);
}

// Can be called again after the line-up changes: the old figures are taken off the page before
// their pointers are forgotten.
void PK::showHero() {
    for (HeroNode* figure : heroes_) figure->removeFromParent();
    heroes_.clear();
    const std::vector<int> heroes = lineUpHeroes();
    for (std::size_t i = 0; i < heroes.size(); ++i) {
        const Place& place = heroes.size() == kFivePlaces.size() ? kFivePlaces[i] : kFewPlaces[i];
        // Line-up heroes count from 1, HeroNode::Create is given an index from 0.
        HeroNode* figure = HeroNode::Create(heroes[i] - 1, true, place.badge);
        figure->showStatus();
        figure->setPosition(place.position);
        figure->setScale(place.scale);
        addChild(figure);
        heroes_.push_back(figure);
    }
    // Made on the first call only; later calls just switch it, so that it shows while no hero is
    // set.
    if (!setLineUpButton_) {
        setLineUpButton_ = addButton(this, "setlineup", "ui/pk/upbtn.png", "", 195, 230);
        setLineUpButton_->addClickEventListener([this](engine::Ref*) {
            if (!recordPanel_) arrayAction();
        });
    }
    setLineUpButton_->setVisible(heroes_.empty());
}

void PK::arrayAction() {
    if (recordPanel_) return;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    SD::curStage = Stats_Missions::arenaStage;
    PageBattle* page = PageBattle::Create(PageBattle::arenaMode);
    page->setAnchorPoint({0, 0});
    page->addConfirmListen([](const std::string&) {});
    scene->addChild(page, ZOrder::kStatusDialog);
}

void PK::openScoreShop() {
    if (recordPanel_) return;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    ScoreMall* shop = ScoreMall::create();
    if (!scene || !shop) return;
    // Played after the checks, so a refused tap stays silent.
    SH::playUISound("menu");
    shop->setAnchorPoint({0, 0});
    scene->addChild(shop, ZOrder::kDialog);
}

void PK::rename() {
    SH::playUISound("click");
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    NameEdit* dialog = NameEdit::create();
    if (!scene || !dialog) return;
    // The dialog belongs to the scene and may outlast the page. The captured reference keeps the
    // page, and with it the two name labels, alive for onRenameDone.
    engine::RefPtr<PK> self(this);
    dialog->addConfirmListen([self](const std::string& accepted) { self->onRenameDone(accepted); });
    scene->addChild(dialog, ZOrder::kDialog);
}

void PK::onRenameDone(const std::string& newName) {
    // Taken as it is, without the getShowStr step that names from a server reply go through.
    name = newName;
    nameShadow_->setString(name);
    nameLabel_->setString(name);
}
