#pragma once

#include <memory>
#include <string>

// One line of the chat board as the send reply carries it: twelve fields
// joined by "`" (time, sender id, name, text, vip, the other duellist's
// name, his id, result, dropped gun, date, rate, colour kind). Texts are
// kept in UTF-8.
class TChatRecord {
public:
    static constexpr int fieldCount = 12;
    static constexpr int white = 0;
    static constexpr int red = 1;

    // The record of one reply piece; null when it has fewer than twelve
    // fields or a number field that is not a whole decimal number.
    static std::unique_ptr<TChatRecord> fromWire(const std::string& piece);

    // The time text from its character 11 on, at most 20 characters; empty
    // for a shorter time.
    std::string shownTime() const;
    // The sender's arena data was never loaded: he cannot be challenged.
    bool isUnranked() const { return !name.empty() && name.front() == 'P'; }

    std::string time;
    int user_id = 0;
    std::string name;
    std::string content;
    int vip = 0;
    std::string destName;
    int destUserId = 0;
    int result = 0;
    int dropGun = 0;
    int date = 0;
    int rate = 0;
    int colour = white;
    // The sender's title grade; no reply field carries it.
    int grade = 0;
};
