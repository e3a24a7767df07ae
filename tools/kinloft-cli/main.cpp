// kinloft-cli: the engine on the command line, for tests, benchmarks and
// batch use. The commands and their output are a stable contract (README).

#include "core/database.h"
#include "core/options.h"
#include "core/dump.h"
#include "core/text.h"
#include "charts/compactchart.h"
#include "gedcom/branchsave.h"
#include "gedcom/datenormaliser.h"
#include "gedcom/gedcomreader.h"
#include "gedcom/gedcomwriter.h"
#include "gedcom/parameterfile.h"
#include "mainwindow/backgroundlists.h"
#include "relations/relationfinder.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

using namespace kinloft;

namespace {

constexpr const char *kUsage =
    "usage: kinloft-cli COMMAND FILE [APPEND_FILE...]\n"
    "commands:\n"
    "  load       read the files; print lastIndividual and lastFamily\n"
    "  dump       read the files; print every header field, option and record field\n"
    "  idlist     read the files; print the ID-order list\n"
    "  alphalist  read the files; print the alphabetic list\n"
    "  kinloft-cli dates                     normalise the dates read from standard input\n"
    "  kinloft-cli save IN OUT [--compact]   load IN and save it as OUT\n"
    "  kinloft-cli branch IN OUT --root N [--root M ...] [--keep-ids]\n"
    "                                        save the branches below the roots as OUT\n"
    "  kinloft-cli descendants FILE N        the compact descendants chart of N, as on screen\n"
    "  kinloft-cli relation FILE A B         how individuals A and B are related\n";

// The user side of a save run from the command line: the file is the one
// named, an existing file is replaced (with its backup), the header keeps
// the loaded texts and every unreadable date is accepted as it stands.
class CommandLineUi : public SessionUi {
public:
    explicit CommandLineUi(std::string path) : m_path(std::move(path)) {}
    Answer ask(const Question &) override { return Answer::yes; }
    void tell(const Message &message) override { std::cerr << message.title << ": " << message.text << '\n'; }
    std::optional<std::string> inputBox(const std::string &, const std::string &,
                                        const std::string &) override {
        return std::nullopt;
    }
    std::optional<std::string> openFileDialog(const std::string &) override { return std::nullopt; }
    // The name is offered once; a name the save refuses ends it.
    std::optional<std::string> saveFileDialog(const std::string &, const std::string &) override {
        if (m_offered) return std::nullopt;
        m_offered = true;
        return m_path;
    }
    HeaderTexts headerForm(const HeaderTexts &current) override { return current; }
    DateCheckAnswer askDate(const DateQuestion &question) override {
        return {DateCheckChoice::accept, question.text};
    }
    std::string chooseListRange(RangeForm, const std::string &current,
                                const std::array<bool, 7> &) override {
        return current;
    }
    void setBusy(bool) override {}
    void yieldToUi() override {}

private:
    std::string m_path;
    bool m_offered = false;
};

void printLines(const std::vector<std::string> &lines) {
    std::string out;
    for (const std::string &line : lines) {
        out += line;
        out += '\n';
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
}

} // namespace

int runDates() {
    std::string line;
    std::string out;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out += normalise(line);
        out += '\n';
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

int runSave(Database &db, Options &options, const std::string &out, SaveKind kind,
            const BranchSelection *branch, const std::string &currentFileName) {
    CommandLineUi ui(out);
    SaveRequest request;
    request.kind = kind;
    request.branch = branch;
    request.currentFileName = currentFileName;
    const SaveOutcome outcome = saveGedcom(db, options, ui, request);
    if (!outcome.saved) {
        std::cerr << outcome.banner << '\n';
        return 1;
    }
    return 0;
}

// The relationship search between two individuals: each message box as a
// title line and a text line (line feed and carriage return written as \n
// and \r), then the banner that follows.
int runRelation(int argc, char **argv) {
    std::int16_t persons[2] = {};
    for (int k = 0; k < 2; ++k) {
        bool digits = false;
        const std::string_view arg = argc == 5 ? argv[3 + k] : "";
        const long long n = leadingNumber(arg, &digits);
        if (argc != 5 || !digits || arg.find_first_not_of("0123456789") != std::string_view::npos ||
            n < 1 || n > kMaxNumber) {
            std::cerr << kUsage;
            return 2;
        }
        persons[k] = static_cast<std::int16_t>(n);
    }
    Database db;
    Options options;
    OptionsHost host;
    options.resetToDefaults(host);
    const LoadResult result = loadGedcomFile(db, options, host, argv[2], LoadMode::open);
    if (!result.ok()) {
        std::cerr << loadCancelledBanner(result.failure->description) << '\n';
        return 1;
    }
    for (std::int16_t person : persons) {
        if (person > db.lastIndividual) {
            std::cerr << "kinloft-cli: no individual " << person << '\n';
            return 2;
        }
    }
    RelationFinder finder;
    const RelationResult found = finder.search(db, persons[0], persons[1]);
    std::string out;
    for (const Message &message : found.messages) {
        out += "title: " + message.title + '\n';
        out += "text: ";
        for (char c : message.text) {
            if (c == '\n')
                out += "\\n";
            else if (c == '\r')
                out += "\\r";
            else
                out += c;
        }
        out += '\n';
    }
    out += "banner: " + found.banner + '\n';
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

// The compact descendants chart of one individual, line by line as the
// chart list shows it (the first, empty line included), with the options
// of the file's parameter file.
int runDescendants(int argc, char **argv) {
    bool digits = false;
    const std::string_view arg = argc == 4 ? argv[3] : "";
    const long long n = leadingNumber(arg, &digits);
    if (argc != 4 || !digits || arg.find_first_not_of("0123456789") != std::string_view::npos ||
        n < 1 || n > kMaxNumber) {
        std::cerr << kUsage;
        return 2;
    }
    Database db;
    Options options;
    OptionsHost host;
    options.resetToDefaults(host);
    const LoadResult result = loadGedcomFile(db, options, host, argv[2], LoadMode::open);
    if (!result.ok()) {
        std::cerr << loadCancelledBanner(result.failure->description) << '\n';
        return 1;
    }
    if (n > db.lastIndividual) {
        std::cerr << "kinloft-cli: no individual " << n << '\n';
        return 2;
    }
    DescendantWalk walk;
    printLines(screenChart(db, options, walk, static_cast<std::int16_t>(n)).lines);
    return 0;
}

int main(int argc, char **argv) {
    if (argc >= 2 && std::string(argv[1]) == "descendants") return runDescendants(argc, argv);
    if (argc >= 2 && std::string(argv[1]) == "relation") return runRelation(argc, argv);
    if (argc == 2 && std::string(argv[1]) == "dates") return runDates();
    if (argc >= 2 && std::string(argv[1]) == "save") {
        if (argc < 4 || argc > 5 || (argc == 5 && std::string(argv[4]) != "--compact")) {
            std::cerr << kUsage;
            return 2;
        }
        Database db;
        Options options;
        OptionsHost host;
        options.resetToDefaults(host);
        const LoadResult result = loadGedcomFile(db, options, host, argv[2], LoadMode::open);
        if (!result.ok()) {
            std::cerr << loadCancelledBanner(result.failure->description) << '\n';
            return 1;
        }
        return runSave(db, options, argv[3], argc == 5 ? SaveKind::compacted : SaveKind::ordinary,
                       nullptr, result.currentFileName);
    }
    if (argc >= 2 && std::string(argv[1]) == "branch") {
        std::vector<std::int16_t> roots;
        bool keepIds = false;
        bool usable = argc >= 6;
        for (int a = 4; usable && a < argc; ++a) {
            const std::string arg = argv[a];
            if (arg == "--keep-ids") {
                keepIds = true;
            } else if (arg == "--root" && a + 1 < argc) {
                bool digits = false;
                const long long n = leadingNumber(argv[++a], &digits);
                usable = digits && n >= 1 && n <= kMaxNumber;
                roots.push_back(static_cast<std::int16_t>(n));
            } else {
                usable = false;
            }
        }
        if (!usable || roots.empty()) {
            std::cerr << kUsage;
            return 2;
        }
        Database db;
        Options options;
        OptionsHost host;
        options.resetToDefaults(host);
        const LoadResult result = loadGedcomFile(db, options, host, argv[2], LoadMode::open);
        if (!result.ok()) {
            std::cerr << loadCancelledBanner(result.failure->description) << '\n';
            return 1;
        }
        DescendantWalk walk;
        BranchSelection selection;
        for (std::size_t r = 0; r < roots.size(); ++r) {
            if (roots[r] > db.lastIndividual) {
                std::cerr << "kinloft-cli: no individual " << roots[r] << '\n';
                return 2;
            }
            processBranchRoot(db, walk, selection, roots[r], r == 0, roots.size() > 1);
        }
        return runSave(db, options, argv[3],
                       keepIds ? SaveKind::branchKeepIds : SaveKind::branchRenumbered, &selection,
                       result.currentFileName);
    }
    if (argc < 3) {
        std::cerr << kUsage;
        return 2;
    }
    const std::string command = argv[1];
    if (command != "load" && command != "dump" && command != "idlist" && command != "alphalist") {
        std::cerr << "kinloft-cli: unknown command '" << command << "'\n" << kUsage;
        return 2;
    }

    Database db;
    Options options;
    OptionsHost host; // every font counts as available
    options.resetToDefaults(host);

    for (int a = 2; a < argc; ++a) {
        const LoadResult result =
            loadGedcomFile(db, options, host, argv[a], a == 2 ? LoadMode::open : LoadMode::append);
        if (!result.ok()) {
            std::cerr << loadCancelledBanner(result.failure->description) << '\n';
            return 1;
        }
    }

    if (command == "load") {
        std::cout << "lastIndividual=" << db.lastIndividual << '\n'
                  << "lastFamily=" << db.lastFamily << '\n';
    } else if (command == "dump") {
        const std::string text = dumpDatabase(db, options);
        std::fwrite(text.data(), 1, text.size(), stdout);
    } else if (command == "idlist") {
        printLines(idOrderLines(db));
    } else {
        printLines(alphabeticLines(db));
    }
    return 0;
}
