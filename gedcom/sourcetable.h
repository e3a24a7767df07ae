#pragma once
// The source records of one file (identifier text such as "@S1@ SOUR", and
// title) and the source a citation names: the first record whose
// identifier text contains the whole citation. Found through the
// identifiers, not by comparing every citation with every record.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kinloft {

struct SourceRow {
    std::string identifier;
    std::string title;
    bool titleFromTitl = false; // the title came from the record's TITL line
    long titleLine = 0;         // the line the title was read from
    std::string titleTag;       // and its tag
};

class SourceTable {
public:
    void add(std::string identifier);
    // The row added last; there must be one.
    SourceRow &last() { return m_rows.back(); }
    bool empty() const { return m_rows.empty(); }

    // The title of the first row whose identifier contains `citation`, or
    // nothing.
    const std::string *titleFor(std::string_view citation);

private:
    void buildIndex();
    std::optional<std::uint32_t> scan(std::string_view citation);

    std::vector<SourceRow> m_rows;
    // Each piece of an identifier from one "@" to the next (both included),
    // with the rows that hold it, in order.
    std::unordered_map<std::string_view, std::vector<std::uint32_t>> m_pieces;
    // Citations without such a piece, looked for row by row once each.
    std::unordered_map<std::string, std::optional<std::uint32_t>> m_scanned;
    bool m_indexed = false;
};

} // namespace kinloft
