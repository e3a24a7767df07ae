/*
 * Finds the source row a citation names: the first row, in add order, whose identifier contains
 * the whole citation. On first use titleFor indexes each "@...@" piece of every identifier and
 * checks only the rows holding the citation's first piece. A citation without a piece is scanned
 * for once and its answer kept. add drops both, so the next titleFor rebuilds them.
 */
#include "gedcom/sourcetable.h"

namespace kinloft {

void SourceTable::add(std::string identifier) {
    SourceRow row;
    row.identifier = std::move(identifier);
    m_rows.push_back(std::move(row));
    // The index holds views into the rows' strings and the kept answers may miss the new row, so
    // both are rebuilt on the next titleFor.
    if (m_indexed) {
        m_pieces.clear();
        m_scanned.clear();
        m_indexed = false;
    }
}

void SourceTable::buildIndex() {
    for (std::uint32_t row = 0; row < m_rows.size(); ++row) {
        const std::string_view id = m_rows[row].identifier;
        std::size_t at = id.find('@');
        while (at != std::string_view::npos) {
            const std::size_t close = id.find('@', at + 1);
            if (close == std::string_view::npos) break;
            std::vector<std::uint32_t> &rows = m_pieces[id.substr(at, close - at + 1)];
            if (rows.empty() || rows.back() != row) rows.push_back(row);
            // The closing "@" opens the next piece: "@S1@ @X@" gives "@S1@", "@ @" and "@X@".
            at = close;
        }
    }
    m_indexed = true;
}

std::optional<std::uint32_t> SourceTable::scan(std::string_view citation) {
    const auto [it, added] = m_scanned.try_emplace(std::string(citation));
    if (!added) return it->second;
    for (std::uint32_t row = 0; row < m_rows.size(); ++row) {
        if (m_rows[row].identifier.find(citation) != std::string::npos) {
            it->second = row;
            break;
        }
    }
    return it->second;
}

const std::string *SourceTable::titleFor(std::string_view citation) {
    if (!m_indexed) buildIndex();
    // An identifier holding the citation holds its first "@...@" piece as
    // one of its own pieces.
    const std::size_t open = citation.find('@');
    const std::size_t close = open == std::string_view::npos ? open : citation.find('@', open + 1);
    std::optional<std::uint32_t> found;
    if (close == std::string_view::npos) {
        found = scan(citation);
    } else {
        const auto it = m_pieces.find(citation.substr(open, close - open + 1));
        if (it == m_pieces.end()) return nullptr;
        // The citation is exactly this piece, so the lowest row holding it is the answer.
        if (open == 0 && close + 1 == citation.size()) {
            found = it->second.front();
        } else {
            for (std::uint32_t row : it->second) {
                if (m_rows[row].identifier.find(citation) != std::string::npos) {
                    found = row;
                    break;
                }
            }
        }
    }
    return found ? &m_rows[*found].title : nullptr;
}

} // namespace kinloft
