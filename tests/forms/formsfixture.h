#pragma once
// A session with a file in memory for the tests of the data-entry forms:
// people and families made with the family builders, the forms driven by
// their commands as the window sends them.

#include "forms/forms.h"
#include "forms/formtexts.h"
#include "mainwindow/backgroundlists.h"
#include "mainwindow/session.h"
#include "support/familybuilder.h"
#include "support/scriptedui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kinloft::test {

using Lines = std::vector<std::string>;

class FormsTest : public ::testing::Test {
protected:
    void SetUp() override { session.startUp(); }

    // The people and families built so far, as after an open: both lists
    // built, the ID-order list on show.
    void haveFile() {
        session.view.fileInMemory = true;
        session.currentFileName = "family.ged";
        session.showAlphabeticList();
        session.showIdList();
    }

    IndividualForm &individual() { return session.forms.individual; }
    FamilyForm &family() { return session.forms.family; }
    CandidatePicker &picker() { return session.forms.picker; }
    const std::string &linkPurpose() { return session.forms.linkPurpose; }

    void press(FormCommand command) { session.formCommand(command); }
    // Names and sex typed into the Individual Form.
    void type(const std::string &forenames, const std::string &surname, Gender gender) {
        individual().forenames = forenames;
        individual().surname = surname;
        individual().gender = gender;
    }
    // The picker's line of individual n selected and double-clicked.
    void pick(std::int16_t n) {
        for (std::size_t i = 0; i < picker().lines.size(); ++i)
            if (candidateNumber(picker().lines[i]) == n) {
                picker().selected = static_cast<int>(i);
                press(FormCommand::pickerLineDoubleClick);
                return;
            }
        ADD_FAILURE() << "individual " << n << " is not offered";
    }
    // The numbers the picker offers, in list order.
    std::vector<int> offered() {
        std::vector<int> numbers;
        for (const std::string &line : picker().lines)
            numbers.push_back(candidateNumber(line));
        return numbers;
    }
    std::string tellLine(const std::string &title, const std::string &text,
                         const char *icon = "warning") {
        return "tell \"" + title + "\": \"" + text + "\" [" + icon + "]";
    }
    std::vector<int> marriagesOf(int n) {
        const Individual &ind = session.db.individual(n);
        return {ind.spouseFamilies.begin() + 1, ind.spouseFamilies.begin() + 1 + ind.marriageCount};
    }
    std::vector<int> childrenOf(int f) {
        const Family &fam = session.db.family(f);
        return {fam.children.begin() + 1, fam.children.begin() + 1 + fam.childCount};
    }

    ScriptedUi ui;
    OptionsHost host;
    Session session{ui, host};
};

} // namespace kinloft::test
