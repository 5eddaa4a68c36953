/*
 * Parses one chat piece into a record and cuts the displayed part out of its time. fromWire checks
 * the field count, then the numbers, and converts the texts last, so a refused piece yields no
 * record at all.
 */
#include "frontend/shell/TChatRecord.h"

#include <array>
#include <optional>
#include <vector>

#include "core/Chinese.h"
#include "core/UT.h"

namespace {

constexpr std::size_t kTimeFrom = 11;
constexpr std::size_t kTimeShown = 20;

// The reply's texts are GBK; a text that does not convert is kept as it came.
std::string fromServerEncoding(std::string text) {
    Chinese::GBKToUTF8(text, "gbk", "utf-8");
    return text;
}

} // namespace

std::unique_ptr<TChatRecord> TChatRecord::fromWire(const std::string& piece) {
    std::vector<std::string> fields;
    UT::split(piece, "`", fields);
    // This guards the fixed positions up to 11 used below; fields beyond the twelfth are ignored.
    if (fields.size() < fieldCount) return nullptr;
    // Field positions of the numbers, and where each goes.
    auto record = std::make_unique<TChatRecord>();
    // Each pair ties a field position to the member it fills. The pointers lead into record, which
    // must outlive the loop.
    const std::array<std::pair<std::size_t, int*>, 8> numbers{{{1, &record->user_id},
                                                              {4, &record->vip},
                                                              {6, &record->destUserId},
                                                              {7, &record->result},
                                                              {8, &record->dropGun},
                                                              {9, &record->date},
                                                              {10, &record->rate},
                                                              {11, &record->colour}}};
    for (const auto& [at, out] : numbers) {
        const std::optional<int> value = UT::parseWholeInt(fields[at]);
        if (!value) return nullptr;
        *out = *value;
    }
    record->time = fields[0];
    record->name = fromServerEncoding(fields[2]);
    record->content = fromServerEncoding(fields[3]);
    record->destName = fromServerEncoding(fields[5]);
    return record;
}

std::string TChatRecord::shownTime() const {
    // substr throws when its start lies past the end, so short times leave here. A 19 character
    // time shows its last 8.
    if (time.size() <= kTimeFrom) return "";
    return time.substr(kTimeFrom, kTimeShown);
}
