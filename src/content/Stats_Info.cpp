/*
 * Keeps the help texts in a constant table and copies them once into itemOb, a static list shared
 * by all callers. Init has to run before the lookups; after that getItemOb finds a row by key and
 * getItemAt by position, and both fall back to row 0 instead of failing.
 */
#include "content/Stats_Info.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// Views are enough here because they point at string literals, which live as long as the program;
// Init makes the owned copies.
struct InfoRow {
    int kind;
    float value1, value2;
    std::string_view key, title, text;
};

// The size is fixed by hand. A 33rd row does not compile until it is raised, while a size that is
// too large adds blank rows with an empty key. Row 0, health, doubles as the fallback of both
// lookups, so moving it changes what an unknown key shows.
constexpr std::array<InfoRow, 32> kRows{{
    {1, 0.7f, 0.5f, "health", "Health", "When your health reaches 0, you die."},
    {1, 0.7f, 0.5f, "critical", "Critical", "Chance to do a critical hit for extra damage."},
    {1, 0.7f, 0.5f, "aim", "AI Aim", "How well the AI can aim at enemies."},
    {1, 0.7f, 0.5f, "mobility", "AI Mobility", "How often the AI moves around the map."},
    {1, 0.7f, 0.5f, "aggro", "AI Aggresion", "How often the AI fires their weapon."},
    {1, 0.7f, 0.5f, "$class", "", ""},
    {3, 0.5f, 1, "$status", "", ""},
    {3, 0.5f, 1, "active", "", "This hero is ready for battle!"},
    {3, 0.5f, 1, "tired", "", "This hero is tired and may become injured in battle."},
    {3, 0.5f, 1, "injured", "", "This hero is injured and cannot fight until fully recovered."},
    {1, 0.7f, 0.5f, "weap0", "Pistols", "Can NOT be used by Juggernauts or Mercenaries"},
    {1, 0.7f, 0.5f, "weap1", "SMGs", "Can NOT be used by Snipers or Ninjas"},
    {1, 0.7f, 0.5f, "weap2", "Blades", "Can NOT be used by Medics or Gunslingers"},
    {1, 0.7f, 0.5f, "weap3", "Rifles", "Can be used by Engineers and Medics"},
    {1, 0.7f, 0.5f, "weap4", "Duals", "Can be used by Gunslingers and Ninjas"},
    {1, 0.7f, 0.5f, "weap5", "Snipers", "Can be used by Snipers and Gunslingers"},
    {1, 0.7f, 0.5f, "weap6", "Shotguns", "Can be used by Ninjas and Juggernauts"},
    {1, 0.7f, 0.5f, "weap7", "Machine Guns", "Can be used by Medics and Mercenaries"},
    {1, 0.7f, 0.5f, "weap8", "Explosives", "Can be used by Mercenaries and Engineers"},
    {1, 0.7f, 0.5f, "weap9", "Elementals", "Can be used by Juggernauts and Elites"},
    {1, 0.7f, 0.5f, "weap10", "Experimentals", "Can be used by Elites and Snipers"},
    {1, 0.7f, 0.5f, "weap11", "Attachments", "Add extra modifications to your weapon."},
    {1, 0.7f, 0.5f, "weap12", "Equipment", "Add extra perks to your Hero."},
    {3, 0.6f, 1, "missions", "", "Select a mission to play."},
    {3, 0.5f, 1, "heroes", "", "Manage your heroes' skills and equipment."},
    {3, 0.5f, 1, "inventory", "", "Manage all the inventory you own."},
    {3, 0.5f, 1, "store", "", "Purchase equipment or use the slot machine."},
    {3, 0.5f, 1, "workshop", "", "Build blueprints or upgrade equipment."},
    {5, 0.5f, 0, "fun", "", "Just for fun! Level differences are disabled."},
    {5, 0.5f, 0, "normal", "", "The default difficulty.\n "},
    {5, 0.5f, 0, "hard", "", "Harder, requires higher level heroes."},
    {5, 0.5f, 0, "insane", "", "The hardest. Max level heres are a must!"},
}};

} // namespace

std::vector<std::unique_ptr<Stats_Info>> Stats_Info::itemOb;

// The guard tests for any row at all, so an addItem call made before Init would keep the whole
// table out.
void Stats_Info::Init() {
    if (!itemOb.empty()) return;
    for (const InfoRow& row : kRows) {
        addItem(row.kind, row.value1, row.value2, std::string(row.key), std::string(row.title),
                std::string(row.text));
    }
}

void Stats_Info::addItem(int kind, float value1, float value2, const std::string& key, const std::string& title,
                         const std::string& text) {
    // Each row is allocated on its own, so pointers handed out earlier stay valid when the vector
    // grows.
    auto row = std::make_unique<Stats_Info>();
    row->kind = kind;
    row->value1 = value1;
    row->value2 = value2;
    row->key = key;
    row->title = title;
    row->text = text;
    itemOb.push_back(std::move(row));
}

// Scans from the front: "weap3" stops at index 13, while "weap13" matches nothing and yields the
// health row.
const Stats_Info* Stats_Info::getItemOb(const std::string& key) {
    const auto found =
        std::find_if(itemOb.begin(), itemOb.end(), [&key](const auto& row) { return row->key == key; });
    return found != itemOb.end() ? found->get() : getItemAt(0);
}

const Stats_Info* Stats_Info::getItemAt(int index) {
    // Must come before the range check, which would otherwise turn a bad index into 0 and read
    // from an empty vector.
    if (itemOb.empty()) return nullptr;
    if (index < 0 || static_cast<std::size_t>(index) >= itemOb.size()) index = 0;
    return itemOb[static_cast<std::size_t>(index)].get();
}
