// Random sequences of form operations on a small file: after every step no
// link is one-way and the background lists show the records as they are;
// after every sequence a save and a load give back the same data.

#include "forms/formsfixture.h"

#include "core/dump.h"
#include "gedcom/gedcomreader.h"
#include "gedcom/gedcomwriter.h"

#include <random>
#include <sstream>

namespace kinloft::test {
namespace {

// Each sequence is seeded with its own index, so a failure can be replayed from the sequence
// number in its message.
constexpr int kSequences = 2000;
constexpr int kSteps = 40;

// Answers every question at random.
class RandomUi : public ScriptedUi {
public:
    // The test points this at its own generator, so the answers follow the same seed as the steps.
    std::mt19937 *rng = nullptr;
    Answer ask(const Question &question) override {
        std::vector<Answer> choices;
        switch (question.buttons) {
        case Buttons::ok: choices = {Answer::ok}; break;
        case Buttons::okCancel: choices = {Answer::ok, Answer::cancel}; break;
        case Buttons::yesNo: choices = {Answer::yes, Answer::no}; break;
        case Buttons::yesNoCancel: choices = {Answer::yes, Answer::no, Answer::cancel}; break;
        }
        // The chosen answer is queued before the base ask is called, so the base class answers
        // with it.
        answers.push_back(choices[(*rng)() % choices.size()]);
        return ScriptedUi::ask(question);
    }
};

// The first broken link, or nothing.
std::string brokenLink(const Database &db) {
    // Every fault found is added as a line of text. An empty result means all links agree, and the
    // test compares the result with "" so every fault gets printed.
    std::ostringstream out;
    for (int f = 1; f <= db.lastFamily; ++f) {
        const Family &fam = db.family(f);
        if (fam.childCount < 0 || fam.childCount > kMaxChildren) out << "F" << f << " child count\n";
        // Each partner must list the family exactly once among its
        // spouseFamilies[1..marriageCount]. The arrays start at index 1. For example, a list of
        // {1,1} with a count of 2 for family 1 fails.
        for (std::int16_t partner : {fam.husband, fam.wife}) {
            if (partner == 0) continue;
            if (partner < 0 || partner > db.lastIndividual) {
                out << "F" << f << " names I" << partner << " beyond the file\n";
                continue;
            }
            const Individual &ind = db.individual(partner);
            const auto end = ind.spouseFamilies.begin() + 1 + ind.marriageCount;
            if (std::count(ind.spouseFamilies.begin() + 1, end, f) != 1)
                out << "F" << f << " partner I" << partner << " does not list it once\n";
        }
        if (fam.husband != 0 && fam.husband == fam.wife) out << "F" << f << " one person twice\n";
        for (int k = 1; k <= kMaxChildren; ++k) {
            const std::int16_t c = fam.children[static_cast<std::size_t>(k)];
            // Slots past childCount must hold 0, so the count and the contents cannot disagree.
            if (k > fam.childCount) {
                if (c != 0) out << "F" << f << " child slot " << k << " beyond the count\n";
                continue;
            }
            if (c < 1 || c > db.lastIndividual || db.individual(c).parentFamily != f)
                out << "F" << f << " child I" << c << " does not name it\n";
        }
    }
    for (int i = 1; i <= db.lastIndividual; ++i) {
        const Individual &ind = db.individual(i);
        if (ind.marriageCount < 0 || ind.marriageCount > kMaxMarriages)
            out << "I" << i << " marriage count\n";
        // This is the reverse direction: each family a person lists must name that person as
        // husband or wife.
        for (int k = 1; k <= ind.marriageCount; ++k) {
            const std::int16_t f = ind.spouseFamilies[static_cast<std::size_t>(k)];
            if (f < 1 || f > db.lastFamily ||
                (db.family(f).husband != i && db.family(f).wife != i))
                out << "I" << i << " lists F" << f << " which does not name it\n";
        }
        const std::int16_t p = ind.parentFamily;
        if (p != 0) {
            // The parent family number is range-checked before it is used. When it is out of
            // range, the short-circuit skips the count.
            const Family *fam = p >= 1 && p <= db.lastFamily ? &db.family(p) : nullptr;
            const auto end = fam ? fam->children.begin() + 1 + fam->childCount : nullptr;
            if (!fam || std::count(fam->children.begin() + 1, end, i) != 1)
                out << "I" << i << " child of F" << p << " which does not list it once\n";
        }
    }
    return out.str();
}

// What a save keeps: empty records and empty families are not written.
std::string dumpAsSaved(const Database &db) {
    // The check works on a copy, so blanking records for the comparison leaves the live database
    // alone.
    Database copy = db;
    for (int i = 1; i <= copy.lastIndividual; ++i)
        if (!isWrittenIndividual(copy.individual(i))) copy.individual(i) = Individual{};
    for (int f = 1; f <= copy.lastFamily; ++f) {
        const Family &fam = copy.family(f);
        // Looking only at child slot 1 is enough, because brokenLink has already made sure no
        // child sits beyond an empty first slot.
        if (fam.husband == 0 && fam.wife == 0 && fam.children[1] == 0) copy.family(f) = Family{};
    }
    return dumpDatabase(copy, Options{});
}

class LinkInvariants : public FormsTest {
protected:
    std::mt19937 rng;
    // This returns a number from 0 to below-1. A bound of 0 or less gives 0 instead of taking a
    // remainder by zero.
    int pick(int below) { return below <= 0 ? 0 : static_cast<int>(rng() % static_cast<unsigned>(below)); }
    template <class T> const T &oneOf(const std::vector<T> &choices) {
        return choices[static_cast<std::size_t>(pick(static_cast<int>(choices.size())))];
    }
    // One random step; its name goes into `log`.
    void step(Session &s, std::string &log);
};

void LinkInvariants::step(Session &s, std::string &log) {
    // The blank and "?" names make the refusal paths of O.K. come up often.
    static const std::vector<std::string> forenames = {"", "ANN", "BOB", "?", "EVE MAY", "JO"};
    static const std::vector<std::string> surnames = {"", "LEE", "RAY", "?", "SMITH"};
    static const std::vector<std::string> words = {"", "York", "Leeds", "Hull"};
    FormSet &forms = s.forms;
    // Twelve outcomes: cases 0 to 6, plus the default for 7 to 11, so five in twelve steps press a
    // random form command.
    switch (pick(12)) {
    case 0:
        log += "show ";
        // This picks a number from 1 to lastIndividual, and gives 1 when the file is empty.
        s.showIndividualDetails(static_cast<std::int16_t>(1 + pick(s.db.lastIndividual)));
        break;
    case 1:
        log += "new ";
        s.command(Command::addIndividual);
        break;
    case 2:
        log += "type ";
        forms.individual.forenames = oneOf(forenames);
        forms.individual.surname = oneOf(surnames);
        forms.individual.gender = static_cast<Gender>(pick(3));
        forms.individual.occupation = oneOf(words);
        forms.family.marriagePlace = oneOf(words);
        break;
    case 3:
        log += "select ";
        // The value ranges from -1 to size-1, and -1 leaves nothing selected. For example, with 3
        // marriages it is one of -1, 0, 1 or 2.
        forms.individual.selectedMarriage = pick(static_cast<int>(forms.individual.marriages.size()) + 1) - 1;
        forms.family.selectedChild = pick(static_cast<int>(forms.family.children.size()) + 1) - 1;
        forms.picker.selected = pick(static_cast<int>(forms.picker.lines.size()) + 1) - 1;
        break;
    case 4:
        log += "group ";
        s.command(Command::familyGroup);
        break;
    case 5: {
        log += "click ";
        if (!s.view.list2Lines.empty())
            s.clickListLine(2, pick(static_cast<int>(s.view.list2Lines.size())));
        break;
    }
    case 6:
        log += "groupbutton ";
        s.command(oneOf(std::vector<Command>{Command::undoProcess, Command::completeProcess,
                                             Command::cancelProcess}));
        break;
    default: {
        // Any FormCommand value from 0 to pickerCancel can come up, whether or not its button
        // would be enabled.
        const auto command = static_cast<FormCommand>(pick(static_cast<int>(FormCommand::pickerCancel) + 1));
        log += "cmd" + std::to_string(static_cast<int>(command)) + " ";
        s.formCommand(command);
        break;
    }
    }
}

TEST_F(LinkInvariants, NoFormOperationLeavesAOneWayLink) {
    for (int sequence = 0; sequence < kSequences; ++sequence) {
        rng.seed(static_cast<unsigned>(sequence));
        RandomUi randomUi;
        randomUi.rng = &rng;
        OptionsHost optionsHost;
        // Each sequence gets a new session with its own random UI, so no state is carried from one
        // sequence to the next.
        Session s(randomUi, optionsHost);
        s.startUp();
        Database &db = s.db;
        addPerson(db, 1, "ADAM", "OLD", 'M');
        addPerson(db, 2, "EVE", "OLD", 'F');
        addPerson(db, 3, "CAIN", "OLD", 'M');
        addPerson(db, 4, "ADA", "NEW", 'F');
        addPerson(db, 5, "SETH", "OLD", 'M');
        addFamily(db, 1, 1, 2, {3});
        s.view.fileInMemory = true;
        s.showAlphabeticList();
        s.showIdList();

        std::string log;
        for (int k = 0; k < kSteps; ++k) {
            step(s, log);
            const std::string broken = brokenLink(db);
            ASSERT_EQ(broken, "") << "sequence " << sequence << ": " << log;
            // Both lists are rebuilt from the database after every step, so any step that changes
            // a record without updating its line fails here.
            ASSERT_EQ(s.view.list2Lines, idOrderLines(db)) << "sequence " << sequence << ": " << log;
            ASSERT_EQ(s.view.list3Lines, alphabeticLines(db)) << "sequence " << sequence << ": " << log;
        }

        GedcomTextRequest request;
        request.fileLine = "family.GED";
        request.dateCheck = acceptingDateCheck();
        // The expected text is taken before saving and drops what a save leaves out. The file read
        // back must then dump to the same text.
        const std::string expected = dumpAsSaved(db);
        const std::string text = gedcomText(db, request);
        Database back;
        // A false result from the reader means the text was read without error.
        ASSERT_FALSE(readGedcomText(back, text, LoadMode::open));
        ASSERT_EQ(dumpDatabase(back, Options{}), expected) << "sequence " << sequence << ": " << log;
    }
}

} // namespace
} // namespace kinloft::test
