#pragma once

// The VIP tier and its chat-duel allowance, read from the saved deposit on
// every call; nothing is kept.
class Vip {
public:
    Vip() = delete;

    // 0 to 3.
    static int getVip();
    // Chat duels a day at the tier.
    static int getVipChatTimes();
};
