/*
 * Splits one ranking row and builds an entry only if all its number fields parse and the grade is
 * a title grade.
 */
#include "frontend/shell/TRankList.h"

#include <optional>
#include <vector>

#include "core/UT.h"

std::unique_ptr<TRankList> TRankList::fromRow(const std::string& row) {
    std::vector<std::string> fields;
    UT::split(row, "_", fields);
    if (fields.size() < fieldCount) return nullptr;
    const std::optional<int> rank = UT::parseWholeInt(fields[0]);
    const std::optional<int> military = UT::parseWholeInt(fields[1]);
    const std::optional<int> userId = UT::parseWholeInt(fields[2]);
    const std::optional<int> extra = UT::parseWholeInt(fields[4]);
    // The grade is read only after the empty results are ruled out, so the order of these tests
    // matters.
    if (!rank || !military || !userId || !extra || !isTitle(*military)) return nullptr;
    auto entry = std::make_unique<TRankList>();
    entry->rank = *rank;
    entry->military = *military;
    entry->user_id = *userId;
    entry->name = fields[3];
    entry->extra = *extra;
    return entry;
}
