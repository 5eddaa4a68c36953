#pragma once

// The VIP tier, read from the saved deposit on every call.
class Vip {
public:
    Vip() = delete;

    // 0 to 3.
    static int getVip();
};
