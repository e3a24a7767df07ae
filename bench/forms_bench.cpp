// Data entry in a large family file, through the session as the window
// drives it: storing a changed person (its lines move in the alphabetic
// list), storing a new person (its lines added), and linking a child from
// the Family Form through the candidate picker (the picker filled with
// everyone who has no parents). The file comes from KINLOFT_BENCH_FILE or
// is generated (bench/benchfile.h).

#include "bench/benchfile.h"
#include "forms/forms.h"
#include "mainwindow/session.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace kinloft;

// A user who answers every question with its first button and never waits.
class SilentUi : public SessionUi {
public:
    Answer ask(const Question &question) override {
        return question.buttons == Buttons::yesNo || question.buttons == Buttons::yesNoCancel
                   ? Answer::yes
                   : Answer::ok;
    }
    void tell(const Message &) override {}
    std::optional<std::string> inputBox(const std::string &, const std::string &,
                                        const std::string &) override {
        return std::nullopt;
    }
    std::optional<std::string> openFileDialog(const std::string &) override { return std::nullopt; }
    std::optional<std::string> saveFileDialog(const std::string &, const std::string &) override {
        return std::nullopt;
    }
    DateCheckAnswer askDate(const DateQuestion &question) override {
        return {DateCheckChoice::accept, question.text};
    }
    HeaderTexts headerForm(const HeaderTexts &current) override { return current; }
    std::string chooseListRange(RangeForm, const std::string &current,
                                const std::array<bool, 7> &) override {
        return current;
    }
    void setBusy(bool) override {}
    void yieldToUi() override {}
    void showForm(FormWindow, FormPlacement) override {}
    void refreshForm(FormWindow) override {}
    void hideForm(FormWindow) override {}
    bool treeOptionsDialog(TreeOptionsForm &) override { return false; }
    bool foreignNameDialog(ForeignNameForm &) override { return false; }
    PageSetupEnd pageSetupDialog(PageSetupForm &) override { return PageSetupEnd::cancel; }
    void printerSetupDialog() override {}
    bool previewPrintout(PageSurface &) override { return true; }
    bool tellWithChoice(const Message &, const std::string &) override { return false; }
    bool tellWithDetails(const Message &, const std::string &, const std::string &) override {
        return false;
    }
    void showConnection(const ConnectionView &) override {}
    void closeConnection() override {}
};

struct LoadedSession {
    SilentUi ui;
    OptionsHost host;
    Session session{ui, host};
    LoadedSession() {
        session.startUp();
        session.openFilePath(bench::benchFile());
    }
};

Session &loaded() {
    static LoadedSession instance;
    return instance.session;
}

// A person in the middle of the file with parents and a first marriage
// that has room for another child.
std::int16_t middlePerson(const Database &db) {
    for (int n = db.lastIndividual / 2; n <= db.lastIndividual; ++n) {
        const Individual &ind = db.individual(n);
        if (ind.parentFamily != 0 && ind.marriageCount > 0 &&
            db.family(ind.spouseFamilies[1]).childCount < kMaxChildren)
            return static_cast<std::int16_t>(n);
    }
    return 1;
}

void storeChangedPerson(benchmark::State &state) {
    Session &session = loaded();
    const std::int16_t person = middlePerson(session.db);
    bool flip = false;
    for (auto _ : state) {
        session.showIndividualDetails(person);
        // A surname from the other end of the alphabet: the line moves.
        session.forms.individual.surname = flip ? "Aardvark" : "Zygmunt";
        flip = !flip;
        session.formCommand(FormCommand::individualOk);
    }
    state.counters["lines"] = static_cast<double>(session.view.list3Lines.size());
}
BENCHMARK(storeChangedPerson)->Unit(benchmark::kMillisecond);

void storeNewPerson(benchmark::State &state) {
    Session &session = loaded();
    for (auto _ : state) {
        session.command(Command::addIndividual);
        session.forms.individual.forenames = "New";
        session.forms.individual.surname = "Person";
        session.forms.individual.gender = Gender::female;
        session.formCommand(FormCommand::individualOk);
    }
    state.counters["lastIndividual"] = session.db.lastIndividual;
}
// The file has room for 767 more people.
BENCHMARK(storeNewPerson)->Unit(benchmark::kMillisecond)->Iterations(300);

void linkChild(benchmark::State &state) {
    Session &session = loaded();
    const std::int16_t parent = middlePerson(session.db);
    FormSet &forms = session.forms;
    int offered = 0;
    for (auto _ : state) {
        state.PauseTiming();
        session.showIndividualDetails(parent);
        forms.individual.selectedMarriage = 0;
        session.formCommand(FormCommand::marriageDoubleClick);
        state.ResumeTiming();

        session.formCommand(FormCommand::addChild);
        offered = static_cast<int>(forms.picker.lines.size());
        forms.picker.selected = offered / 2;
        session.formCommand(FormCommand::pickerLineDoubleClick);

        state.PauseTiming();
        // The child goes again, so every round links into the same family.
        forms.family.selectedChild = static_cast<int>(forms.family.children.size()) - 1;
        session.formCommand(FormCommand::deleteChild);
        session.formCommand(FormCommand::familyCancel);
        state.ResumeTiming();
    }
    state.counters["offered"] = offered;
}
BENCHMARK(linkChild)->Unit(benchmark::kMillisecond);

} // namespace
