// kinloft-cli: the engine on the command line, for tests, benchmarks and
// batch use. The commands and their output are a stable contract (README).

#include "core/database.h"
#include "core/options.h"
#include "core/dump.h"
#include "core/files.h"
#include "core/linkcheck.h"
#include "core/savefilechoice.h"
#include "core/text.h"
#include "charts/addresslist.h"
#include "charts/ancestrychart.h"
#include "charts/charttexts.h"
#include "charts/compactchart.h"
#include "charts/familytree.h"
#include "charts/listtexts.h"
#include "export/gedcomexport.h"
#include "gedcom/branchsave.h"
#include "gedcom/datenormaliser.h"
#include "gedcom/gedcomreader.h"
#include "gedcom/gedcomwriter.h"
#include "gedcom/parameterfile.h"
#include "mainwindow/backgroundlists.h"
#include "mainwindow/savecommand.h"
#include "relations/connectionsearch.h"
#include "relations/relationfinder.h"
#include "search/nameindex.h"
#include "verify/daterange.h"
#include "verify/verifyfile.h"
#include "verify/verifyrules.h"

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace kinloft;

namespace {

void printLines(const std::vector<std::string> &lines) {
    std::string out;
    for (const std::string &line : lines) {
        out += line;
        out += '\n';
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
}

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

// A save from the command line: the file named is written as the save
// command writes it once that name is chosen (".ged" added to a bare name,
// an existing file kept as its backup), the header keeps the loaded texts
// and every unreadable date is accepted as it stands. A name the save
// command refuses ends the run.
int runSave(Database &db, Options &options, const std::string &out, SaveKind kind,
            const BranchSelection *branch) {
    if (isUntitledName(out)) {
        std::cerr << savingCancelledBanner("... the name contains 'untitled'") << '\n';
        return 1;
    }
    GedcomFileRequest request;
    request.kind = kind;
    request.branch = branch;
    request.path = out;
    if (fileNameOf(out).find('.') == std::string::npos) request.path += ".ged";
    if (isNonEmptyFile(request.path)) request.backupPath = backupNameFor(request.path);
    request.header = {db.originatorName, db.originatorAddress, db.originatorPhone};
    request.dateCheck = acceptingDateCheck();
    if (const std::optional<Failure> failure = writeGedcomFile(db, options, request)) {
        std::cerr << savingCancelledBanner(failure->description) << '\n';
        return 1;
    }
    return 0;
}

// The family in memory of one command: the first file opened, the others
// appended, with the options of the first file's parameter file.
struct LoadedFiles {
    Database db;
    Options options;
    OptionsHost host; // every font counts as available
    std::string currentFileName;
};

// The one session of the run. It is never freed: the process ends right
// after the command, and the system takes the memory back faster.
LoadedFiles &newSession() {
    static LoadedFiles *const session = new LoadedFiles;
    return *session;
}

// Loads the files; on failure prints the banner and returns false.
bool loadFiles(LoadedFiles &session, char **first, char **last) {
    session.options.resetToDefaults(session.host);
    for (char **file = first; file != last; ++file) {
        const LoadResult result = loadGedcomFile(session.db, session.options, session.host, *file,
                                                 file == first ? LoadMode::open : LoadMode::append);
        if (!result.ok()) {
            std::cerr << loadCancelledBanner(result.failure->description) << '\n';
            return false;
        }
        if (file == first) session.currentFileName = result.currentFileName;
    }
    return true;
}

// An individual number written as plain digits, 1..32767.
std::optional<std::int16_t> numberArgument(std::string_view text) {
    bool digits = false;
    const long long n = leadingNumber(text, &digits);
    if (!digits || text.find_first_not_of("0123456789") != std::string_view::npos || n < 1 ||
        n > kMaxNumber)
        return std::nullopt;
    return static_cast<std::int16_t>(n);
}

bool inFile(const Database &db, std::int16_t n) {
    if (n <= db.lastIndividual) return true;
    std::cerr << "kinloft-cli: no individual " << n << '\n';
    return false;
}

int usage();

// A text on one line: line feed and carriage return written as \n and \r.
std::string oneLine(const std::string &text) {
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

std::string messageLines(const Message &message) {
    return "title: " + message.title + '\n' + "text: " + oneLine(message.text) + '\n';
}

// "path: " + the chain, or "path: none".
std::string pathLine(const Database &db, const RelationPath &path) {
    return "path: " + (path.empty() ? std::string("none") : pathText(db, path)) + '\n';
}

// The relationship search between two individuals: each message box as a
// title line and a text line (line feed and carriage return written as \n
// and \r), then the banner that follows; with --path, the chain of the
// answer.
int runRelation(int argc, char **argv) {
    const bool withPath = argc == 6 && std::string_view(argv[5]) == "--path";
    if (argc != 5 && !withPath) return usage();
    const auto first = numberArgument(argv[3]);
    const auto second = numberArgument(argv[4]);
    if (!first || !second) return usage();
    LoadedFiles &session = newSession();
    if (!loadFiles(session, argv + 2, argv + 3)) return 1;
    if (!inFile(session.db, *first) || !inFile(session.db, *second)) return 2;
    RelationFinder finder;
    const RelationResult found = finder.search(session.db, *first, *second);
    std::string out;
    for (const Message &message : found.messages)
        out += messageLines(message);
    out += "banner: " + found.banner + '\n';
    if (withPath) out += pathLine(session.db, found.path);
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

// The search past the finder's generations: the shortest chain.
int runConnect(int argc, char **argv) {
    if (argc != 5) return usage();
    const auto first = numberArgument(argv[3]);
    const auto second = numberArgument(argv[4]);
    if (!first || !second) return usage();
    LoadedFiles session;
    if (!loadFiles(session, argv + 2, argv + 3)) return 1;
    if (!inFile(session.db, *first) || !inFile(session.db, *second)) return 2;
    ConnectionSearch search;
    const std::string out = pathLine(session.db, search.find(session.db, *first, *second));
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

// The compact descendants chart of one individual, line by line as the
// chart list shows it (the first, empty line included), with the options
// of the file's parameter file; at most as many lines as the list holds,
// with a note on standard error when the chart was cut there.
int runDescendants(int argc, char **argv) {
    if (argc != 4) return usage();
    const auto subject = numberArgument(argv[3]);
    if (!subject) return usage();
    LoadedFiles &session = newSession();
    if (!loadFiles(session, argv + 2, argv + 3)) return 1;
    if (!inFile(session.db, *subject)) return 2;
    DescendantWalk walk;
    const ScreenChart chart = screenChart(session.db, session.options, walk, *subject);
    printLines(chart.lines);
    // A chart longer than the list stops where the list would.
    if (chart.end == ScreenChartEnd::listFull)
        std::cerr << "kinloft-cli: " << chartCutText(chart.lines.size()) << '\n';
    return 0;
}

// The traditional family tree of one individual as the screen shows it:
// "maxLevel=R maxCol=C", then row by row and column by column every cell
// that holds an individual or any flag, its fields and its screen text.
int runTree(int argc, char **argv) {
    if (argc != 4) return usage();
    const auto subject = numberArgument(argv[3]);
    if (!subject) return usage();
    LoadedFiles session;
    if (!loadFiles(session, argv + 2, argv + 3)) return 1;
    if (!inFile(session.db, *subject)) return 2;
    const Database &db = session.db;
    DescendantWalk walk;
    const TreeBuild build = buildFamilyTree(db, session.options, walk, *subject);
    if (build.end == TreeEnd::noDescendants) {
        const std::string out = messageLines(noDescendantsMessage(db.individual(*subject)));
        std::fwrite(out.data(), 1, out.size(), stdout);
        return 0;
    }
    if (build.end != TreeEnd::built) {
        std::cerr << processingCancelledBanner(build.failure ? build.failure->description : "")
                  << '\n';
        return 1;
    }
    const TreeGrid &grid = build.tree.grid;
    std::string out = "maxLevel=" + std::to_string(grid.maxLevel()) +
                      " maxCol=" + std::to_string(grid.maxCol()) + '\n';
    for (int r = 1; r <= grid.maxLevel(); ++r) {
        const std::vector<TreeGrid::Entry> &row = grid.row(r);
        for (std::size_t i = 0; i < row.size(); ++i) {
            const int gapEnd = i + 1 < row.size() ? row[i + 1].column - 1 : grid.maxCol();
            for (int c = row[i].column; c <= gapEnd; ++c) {
                const TreeCell cell = grid.cell(r, c);
                if (cell.individual == 0 && cell.flags == 0) {
                    if (c > row[i].column) break; // an empty gap: nothing further in it
                    continue;
                }
                out += std::to_string(r) + '\t' + std::to_string(c) + '\t' +
                       std::to_string(cell.individual) + '\t' + std::to_string(cell.family) +
                       '\t' + std::to_string(cell.flags) + '\t' + std::to_string(cell.male) +
                       '\t' + std::to_string(cell.marriage) + '\t' +
                       oneLine(treeCellText(db, build.tree.rules, cell)) + '\n';
            }
            if (out.size() > (1u << 20)) {
                std::fwrite(out.data(), 1, out.size(), stdout);
                out.clear();
            }
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

// The ancestry chart of one individual: each drawn row of the screen
// chart, top to bottom, as "row<TAB>ancestor number<TAB>individual<TAB>text",
// then a line "print" and the rows of the printout the same way, with the
// options of the file's parameter file.
int runAncestry(int argc, char **argv) {
    if (argc != 4) return usage();
    const auto subject = numberArgument(argv[3]);
    if (!subject) return usage();
    LoadedFiles session;
    if (!loadFiles(session, argv + 2, argv + 3)) return 1;
    if (!inFile(session.db, *subject)) return 2;
    const AncestrySlots ancestors = collectAncestors(session.db, *subject);
    std::vector<std::string> lines;
    const auto add = [&lines](const std::vector<AncestryRow> &rows) {
        for (const AncestryRow &row : rows)
            lines.push_back(std::to_string(row.row) + '\t' + std::to_string(row.ancestorNumber) +
                            '\t' + std::to_string(row.individual) + '\t' + row.text);
    };
    add(ancestryScreenRows(session.db, session.options, ancestors));
    lines.emplace_back("print");
    add(ancestryPrintRows(session.db, session.options, ancestors));
    printLines(lines);
    return 0;
}

// The address list as the chart list shows it, for the whole alphabetic
// list; without anyone to list, the message the display shows.
int runAddresses(int argc, char **argv) {
    if (argc != 3) return usage();
    LoadedFiles &session = newSession();
    if (!loadFiles(session, argv + 2, argv + 3)) return 1;
    std::vector<std::int16_t> numbers;
    for (const std::string &line : alphabeticLines(session.db))
        numbers.push_back(numberFromAlphabeticLine(line));
    const std::vector<std::string> lines = addressListLines(session.db, numbers);
    if (lines.empty()) {
        const std::string out =
            messageLines({kNoAddressesTitle, kNoAddressesText, MessageIcon::warning});
        std::fwrite(out.data(), 1, out.size(), stdout);
        return 0;
    }
    printLines(lines);
    return 0;
}

// Every person the text finds, best first: the number, a tab, the line.
int runFind(int argc, char **argv) {
    if (argc != 4) return usage();
    LoadedFiles &session = newSession();
    if (!loadFiles(session, argv + 2, argv + 3)) return 1;
    NameIndex index;
    index.build(session.db);
    std::string out;
    for (const FoundPerson &found : index.find(session.db, argv[3], kMaxNumber).people) {
        out += std::to_string(found.number);
        out += '\t';
        out += found.line;
        out += '\n';
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

// What opening the file did not keep: "<count>\t<description>\t<lines>"
// for each kind, nothing when the whole file was kept.
int runLoadReport(int argc, char **argv) {
    if (argc != 3) return usage();
    LoadedFiles &session = newSession();
    session.options.resetToDefaults(session.host);
    const LoadResult result =
        loadGedcomFile(session.db, session.options, session.host, argv[2], LoadMode::open);
    if (!result.ok()) {
        std::cerr << loadCancelledBanner(result.failure->description) << '\n';
        return 1;
    }
    printLines(loadReportLines(result.report));
    return 0;
}

// The link problems of the opened file, one a line; nothing when its links
// agree.
int runCheck(int argc, char **argv) {
    if (argc != 3) return usage();
    LoadedFiles &session = newSession();
    if (!loadFiles(session, argv + 2, argv + 3)) return 1;
    printLines(checkLinks(session.db));
    return 0;
}

// The whole check of the opened file with the thresholds kept beside it:
// "<rule>\t<numbers>\t<text>" a finding, those marked "checked, it is
// right" left out, as the window lists them.
int runVerify(int argc, char **argv) {
    if (argc != 3) return usage();
    LoadedFiles &session = newSession();
    if (!loadFiles(session, argv + 2, argv + 3)) return 1;
    VerifyKeep keep = readVerifyFile(verifyFileName(argv[2]));
    std::vector<std::string> lines;
    for (const Finding &finding :
         withoutMarked(verifyDatabase(session.db, keep.settings, today()), keep.marks))
        lines.push_back(findingLine(finding));
    printLines(lines);
    return 0;
}

int runSaveCommand(int argc, char **argv) {
    if (argc < 4 || argc > 5 || (argc == 5 && std::string(argv[4]) != "--compact")) return usage();
    LoadedFiles &session = newSession();
    if (!loadFiles(session, argv + 2, argv + 3)) return 1;
    return runSave(session.db, session.options, argv[3],
                   argc == 5 ? SaveKind::compacted : SaveKind::ordinary, nullptr);
}

// The file for other programs: OUT (".ged" added to a bare name) is
// replaced, without a backup; the family in memory is not changed.
int runExport(int argc, char **argv) {
    if (argc != 4) return usage();
    LoadedFiles &session = newSession();
    if (!loadFiles(session, argv + 2, argv + 3)) return 1;
    std::string path = argv[3];
    if (fileNameOf(path).find('.') == std::string::npos) path += ".ged";
    ExportRequest request;
    request.fileLine = fileNameOf(path);
    request.header = {session.db.originatorName, session.db.originatorAddress,
                      session.db.originatorPhone};
    request.hebrewForeignNames = session.options.number(slot::foreignNameMode) == 2;
    request.readDate = [](std::string_view date) { return normalise(date); };
    if (const std::optional<Failure> failure =
            replaceFileSafely(path, exportedGedcomText(session.db, request))) {
        std::cerr << exportCancelledBanner(failure->description) << '\n';
        return 1;
    }
    return 0;
}

int runBranch(int argc, char **argv) {
    std::vector<std::int16_t> roots;
    bool keepIds = false;
    if (argc < 6) return usage();
    for (int a = 4; a < argc; ++a) {
        const std::string arg = argv[a];
        if (arg == "--keep-ids") {
            keepIds = true;
        } else if (arg == "--root" && a + 1 < argc) {
            const auto root = numberArgument(argv[++a]);
            if (!root) return usage();
            roots.push_back(*root);
        } else {
            return usage();
        }
    }
    if (roots.empty()) return usage();
    LoadedFiles &session = newSession();
    if (!loadFiles(session, argv + 2, argv + 3)) return 1;
    DescendantWalk walk;
    BranchSelection selection;
    for (std::size_t r = 0; r < roots.size(); ++r) {
        if (!inFile(session.db, roots[r])) return 2;
        processBranchRoot(session.db, walk, selection, roots[r], r == 0, roots.size() > 1);
    }
    return runSave(session.db, session.options, argv[3],
                   keepIds ? SaveKind::branchKeepIds : SaveKind::branchRenumbered, &selection);
}

// The four commands over the files opened and appended in order.
enum class Listing { load, dump, idlist, alphalist };

int runListing(int argc, char **argv, Listing listing) {
    if (argc < 3) return usage();
    LoadedFiles &session = newSession();
    if (!loadFiles(session, argv + 2, argv + argc)) return 1;
    const Database &db = session.db;
    switch (listing) {
    case Listing::load:
        std::cout << "lastIndividual=" << db.lastIndividual << '\n'
                  << "lastFamily=" << db.lastFamily << '\n';
        break;
    case Listing::dump: {
        const std::string text = dumpDatabase(db, session.options);
        std::fwrite(text.data(), 1, text.size(), stdout);
        break;
    }
    case Listing::idlist:
        printLines(idOrderLines(db));
        break;
    case Listing::alphalist:
        printLines(alphabeticLines(db));
        break;
    }
    return 0;
}

int runLoad(int argc, char **argv) { return runListing(argc, argv, Listing::load); }
int runDump(int argc, char **argv) { return runListing(argc, argv, Listing::dump); }
int runIdList(int argc, char **argv) { return runListing(argc, argv, Listing::idlist); }
int runAlphaList(int argc, char **argv) { return runListing(argc, argv, Listing::alphalist); }
int runDatesCommand(int argc, char **) { return argc == 2 ? runDates() : usage(); }

// A command of the program: its name, its arguments and its one-line
// meaning as --help lists them, and the function that runs it (given the
// whole command line). The README's table and the manual page name the
// same commands.
struct Command {
    std::string_view name;
    std::string_view arguments;
    std::string_view meaning;
    int (*run)(int argc, char **argv);
};

// One line a command, kept so by the formatter.
// clang-format off
constexpr Command kCommands[] = {
    {"load", "FILE [APPEND_FILE...]", "read the files; print lastIndividual and lastFamily", runLoad},
    {"dump", "FILE [APPEND_FILE...]", "read the files; print every header field, option and record field", runDump},
    {"idlist", "FILE [APPEND_FILE...]", "read the files; print the ID-order list", runIdList},
    {"alphalist", "FILE [APPEND_FILE...]", "read the files; print the alphabetic list", runAlphaList},
    {"dates", "", "normalise the dates read from standard input, one a line", runDatesCommand},
    {"save", "IN OUT [--compact]", "load IN and save it as OUT", runSaveCommand},
    {"export", "IN OUT", "load IN and write OUT as GEDCOM 5.5.1 for other programs", runExport},
    {"branch", "IN OUT --root N [--root M ...] [--keep-ids]", "save the branches below the roots as OUT", runBranch},
    {"descendants", "FILE N", "the compact descendants chart of N, as on screen", runDescendants},
    {"ancestry", "FILE N", "the ancestry chart of N: screen rows, then printed rows", runAncestry},
    {"addresses", "FILE", "the address list, as on screen", runAddresses},
    {"relation", "FILE A B [--path]", "how individuals A and B are related, with the chain", runRelation},
    {"connect", "FILE A B", "the shortest chain joining A and B in the file", runConnect},
    {"loadreport", "FILE", "what opening FILE did not keep, one kind a line", runLoadReport},
    {"check", "FILE", "the link problems of FILE once opened, one a line", runCheck},
    {"verify", "FILE", "the findings of the whole check of FILE, one a line", runVerify},
    {"find", "FILE TEXT", "the people TEXT finds, best first", runFind},
    {"tree", "FILE N", "the traditional family tree of N, cell by cell", runTree},
};
// clang-format on

// The usage lines and every command with its meaning: a command and its
// arguments on a line of their own, the meaning below, indented.
std::string helpText() {
    std::string text = "usage: kinloft-cli COMMAND ARGUMENTS...\n"
                       "       kinloft-cli --help | --version\n"
                       "commands:\n";
    for (const Command &command : kCommands) {
        text += "  ";
        text += command.name;
        if (!command.arguments.empty()) {
            text += ' ';
            text += command.arguments;
        }
        text += "\n      ";
        text += command.meaning;
        text += '\n';
    }
    return text;
}

int usage() {
    std::cerr << helpText();
    return 2;
}

} // namespace

int main(int argc, char **argv) {
    const std::string_view command = argc >= 2 ? argv[1] : "";
    if (command == "--help" && argc == 2) {
        std::cout << helpText();
        return 0;
    }
    if (command == "--version" && argc == 2) {
        std::cout << "kinloft-cli " << KINLOFT_VERSION << '\n';
        return 0;
    }
    for (const Command &known : kCommands)
        if (known.name == command) return known.run(argc, argv);
    if (!command.empty()) std::cerr << "kinloft-cli: unknown command '" << command << "'\n";
    return usage();
}
