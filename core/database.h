#pragma once
// The one family database kept in memory: individuals and families indexed
// directly by their 16-bit numbers (entry 0 never holds a record), the two
// counters that say how far each table is in use, and the header fields.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/tableallocator.h"

namespace kinloft {

constexpr std::size_t kForenamesWidth = 20;
constexpr std::size_t kSurnameWidth = 25;
constexpr std::size_t kDateWidth = 20;
constexpr int kMaxMarriages = 9;
constexpr int kMaxChildren = 20;
constexpr int kMaxNumber = 32767;
constexpr int kInitialIndividualCapacity = 800;
constexpr int kInitialFamilyCapacity = 400;
constexpr int kIndividualGrowthStep = 200;
constexpr int kFamilyGrowthStep = 100;

// printTags bits.
constexpr std::int16_t kTagHideDescendants = 1;
constexpr std::int16_t kTagHighlight = 2;

// A text field of fixed width: a stored value is cut to the width (in
// characters); reading gives it right-trimmed, which is what the blank
// padding of the stored form comes to.
template <std::size_t Width> class FixedText {
public:
    FixedText() = default;
    FixedText(std::string_view text) { set(text); } // NOLINT: stores like an assignment
    FixedText &operator=(std::string_view text) {
        set(text);
        return *this;
    }
    void set(std::string_view text);
    // The right-trimmed value.
    const std::string &str() const { return m_value; }
    operator const std::string &() const { return m_value; } // NOLINT
    // The stored form, blank-padded to the width.
    std::string padded() const;
    // Empty when blank, or when its first character is NUL.
    bool empty() const { return m_value.empty() || m_value[0] == '\0'; }
    static constexpr std::size_t width = Width;
    bool operator==(const FixedText &other) const = default;

private:
    std::string m_value;
};

struct Individual {
    FixedText<kForenamesWidth> forenames;
    FixedText<kSurnameWidth> surname;
    char sex = ' ';
    FixedText<kDateWidth> birthDate;
    std::string birthPlace;
    std::string birthSource;
    FixedText<kDateWidth> deathDate;
    std::string deathPlace;
    std::string deathSource;
    std::string burialPlace;
    std::string occupation;
    std::string address;
    std::string phone;
    std::string alias;
    std::string foreignName;
    std::string treeNote;
    std::string hiddenNote;
    std::int16_t parentFamily = 0;
    std::int16_t marriageCount = 0;
    // Entries 1..9 are used; entry 0 stays 0.
    std::array<std::int16_t, kMaxMarriages + 1> spouseFamilies{};
    std::int16_t printTags = 0;

    // Sex "M" or "F".
    bool inUse() const { return sex == 'M' || sex == 'F'; }
    // In use, both names blank, no marriage and no parent family.
    bool isEmptyRecord() const;
    bool isMale() const { return sex == 'M' || sex == 'm'; }
};

struct Family {
    std::int16_t husband = 0;
    std::int16_t wife = 0;
    // Slots 1..20 are used; slot 0 stays 0.
    std::array<std::int16_t, kMaxChildren + 1> children{};
    std::int16_t childCount = 0;
    FixedText<kDateWidth> marriageDate;
    std::string marriagePlace;
    std::string marriageSource;
    std::string familyNotes;
};

class Database {
public:
    Database();

    std::int16_t lastIndividual = 0;
    std::int16_t lastFamily = 0;
    std::string originatorName;
    std::string originatorAddress;
    std::string originatorPhone;
    std::string fileUpdatedDate;

    // Entries 0..capacity; numbers index directly.
    std::vector<Individual, TableAllocator<Individual>> individuals;
    std::vector<Family, TableAllocator<Family>> families;

    int individualCapacity() const { return static_cast<int>(individuals.size()) - 1; }
    int familyCapacity() const { return static_cast<int>(families.size()) - 1; }

    Individual &individual(int n) { return individuals[static_cast<std::size_t>(n)]; }
    const Individual &individual(int n) const { return individuals[static_cast<std::size_t>(n)]; }
    Family &family(int f) { return families[static_cast<std::size_t>(f)]; }
    const Family &family(int f) const { return families[static_cast<std::size_t>(f)]; }

    // Discards every record and header value, capacities back to 800 and
    // 400, lastFamily 0, lastIndividual `start`.
    void clearDatabase(std::int16_t start);
    void growIndividuals();
    void growFamilies();
    // Grow while the number is not below the capacity (numbers 0..32767).
    void makeRoomForIndividual(int n);
    void makeRoomForFamily(int f);

    // False when the individual already has nine marriages.
    bool addMarriage(std::int16_t individualNumber, std::int16_t familyNumber);
    // False when the family already has twenty children.
    bool addChild(std::int16_t familyNumber, std::int16_t child);

    // Valid numbers in use as table entries (1..capacity).
    bool hasIndividualSlot(int n) const { return n >= 1 && n <= individualCapacity(); }
    bool hasFamilySlot(int f) const { return f >= 1 && f <= familyCapacity(); }
};

// Right-trimmed forenames, a blank, right-trimmed surname.
std::string displayName(const Individual &ind);
// Forenames, " /", surname in upper case, "/".
std::string gedcomName(const Individual &ind);

template <std::size_t Width> std::string FixedText<Width>::padded() const {
    std::string out = m_value;
    std::size_t count = 0;
    for (char c : out)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    if (count < Width) out.append(Width - count, ' ');
    return out;
}

} // namespace kinloft
