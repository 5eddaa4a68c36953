#pragma once

// One listed row of the inventory: an inventory gun or perk.
struct TBagItem {
    int id = 0;     // gun id in Stats_Guns::itemAr, or position in Stats_Perks::perks[list]
    int level = 0;  // 0 for a perk
    int rarity = 0; // 0 for a perk
    int slot = 0;   // inventory slot: 0..149 for a gun, 0..59 in its perk list

    // The order of gun lists: higher rarity first, then higher level. Rows
    // equal in both keep no defined order.
    static bool sortBag(const TBagItem* a, const TBagItem* b);
};
