#pragma once
// What one load keeps while it reads: the undo of an append that must be
// read again.

#include "core/database.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kinloft {

// What an append changed, kept while the file may still turn out to need a
// table of record numbers: then the append is undone and read again. Records
// the file reaches are saved before their first change; records beyond the
// old capacity go with the table entries the append added.
class AppendUndo {
public:
    explicit AppendUndo(const Database &db)
        : m_lastIndividual(db.lastIndividual), m_lastFamily(db.lastFamily),
          m_header{db.originatorName, db.originatorAddress, db.originatorPhone,
                   db.fileUpdatedDate},
          m_individualCapacity(db.individualCapacity()), m_familyCapacity(db.familyCapacity()),
          m_individualSaved(static_cast<std::size_t>(std::max(m_individualCapacity, 0)) + 1),
          m_familySaved(static_cast<std::size_t>(std::max(m_familyCapacity, 0)) + 1) {}

    void saveIndividual(const Database &db, int n) {
        if (n > m_individualCapacity || m_individualSaved[static_cast<std::size_t>(n)]) return;
        m_individualSaved[static_cast<std::size_t>(n)] = true;
        m_individuals.emplace_back(n, db.individual(n));
    }
    void saveFamily(const Database &db, int f) {
        if (f > m_familyCapacity || m_familySaved[static_cast<std::size_t>(f)]) return;
        m_familySaved[static_cast<std::size_t>(f)] = true;
        m_families.emplace_back(f, db.family(f));
    }

    void restore(Database &db) const {
        for (const auto &[n, ind] : m_individuals)
            db.individual(n) = ind;
        for (const auto &[f, fam] : m_families)
            db.family(f) = fam;
        const auto cut = [](auto &table, int capacity) {
            if (static_cast<int>(table.size()) > capacity + 1)
                table.erase(table.begin() + capacity + 1, table.end());
        };
        cut(db.individuals, m_individualCapacity);
        cut(db.families, m_familyCapacity);
        db.lastIndividual = m_lastIndividual;
        db.lastFamily = m_lastFamily;
        db.originatorName = m_header[0];
        db.originatorAddress = m_header[1];
        db.originatorPhone = m_header[2];
        db.fileUpdatedDate = m_header[3];
    }

private:
    std::int16_t m_lastIndividual;
    std::int16_t m_lastFamily;
    std::array<std::string, 4> m_header;
    int m_individualCapacity;
    int m_familyCapacity;
    std::vector<bool> m_individualSaved;
    std::vector<bool> m_familySaved;
    std::vector<std::pair<int, Individual>> m_individuals;
    std::vector<std::pair<int, Family>> m_families;
};

} // namespace kinloft
