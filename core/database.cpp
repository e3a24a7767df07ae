#include "core/database.h"

#include "core/text.h"

namespace kinloft {

template <std::size_t Width> void FixedText<Width>::set(std::string_view text) {
    m_value = std::string(rightTrimmed(leftCharacters(text, Width)));
}

template class FixedText<20>;
template class FixedText<25>;

bool Individual::isEmptyRecord() const {
    return inUse() && forenames.str().empty() && surname.str().empty() && marriageCount == 0 &&
           parentFamily == 0;
}

Database::Database() { clearDatabase(0); }

void Database::clearDatabase(std::int16_t start) {
    individuals.clear();
    families.clear();
    individuals.shrink_to_fit();
    families.shrink_to_fit();
    individuals.resize(kInitialIndividualCapacity + 1);
    families.resize(kInitialFamilyCapacity + 1);
    originatorName.clear();
    originatorAddress.clear();
    originatorPhone.clear();
    fileUpdatedDate.clear();
    lastFamily = 0;
    lastIndividual = start;
}

void Database::growIndividuals() {
    individuals.resize(individuals.size() + kIndividualGrowthStep);
}

void Database::growFamilies() { families.resize(families.size() + kFamilyGrowthStep); }

void Database::makeRoomForIndividual(int n) {
    if (n < individualCapacity()) return;
    const int steps = (n - individualCapacity()) / kIndividualGrowthStep + 1;
    individuals.resize(individuals.size() + static_cast<std::size_t>(steps) * kIndividualGrowthStep);
}

void Database::makeRoomForFamily(int f) {
    if (f < familyCapacity()) return;
    const int steps = (f - familyCapacity()) / kFamilyGrowthStep + 1;
    families.resize(families.size() + static_cast<std::size_t>(steps) * kFamilyGrowthStep);
}

bool Database::addMarriage(std::int16_t individualNumber, std::int16_t familyNumber) {
    Individual &ind = individual(individualNumber);
    if (ind.marriageCount >= kMaxMarriages || ind.marriageCount < 0) return false;
    ++ind.marriageCount;
    ind.spouseFamilies[static_cast<std::size_t>(ind.marriageCount)] = familyNumber;
    return true;
}

bool Database::addChild(std::int16_t familyNumber, std::int16_t child) {
    Family &fam = family(familyNumber);
    if (fam.childCount >= kMaxChildren || fam.childCount < 0) return false;
    ++fam.childCount;
    fam.children[static_cast<std::size_t>(fam.childCount)] = child;
    individual(child).parentFamily = familyNumber;
    return true;
}

std::string displayName(const Individual &ind) {
    return ind.forenames.str() + " " + ind.surname.str();
}

std::string gedcomName(const Individual &ind) {
    return ind.forenames.str() + " /" + upperLatin(ind.surname.str()) + "/";
}

} // namespace kinloft
