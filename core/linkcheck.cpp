/*
 * Checks that individuals and families point at each other in both directions, that every link
 * stays inside the tables, and that nobody is their own ancestor. checkLinks runs checkIndividual
 * over individuals 1..lastIndividual, then checkFamily over families 1..lastFamily, then the cycle
 * search in ownAncestors. All three append to one list, so the lines come out grouped in that
 * order. The helpers only read the database. Each problem becomes one text line that starts with
 * the I<n> or F<f> label of its subject.
 */
#include "core/linkcheck.h"

#include <algorithm>
#include <cstdint>

namespace kinloft {

namespace {

// These labels begin every message: person 12 becomes "I12" and family 3 becomes "F3".
std::string personName(int n) {
    return "I" + std::to_string(n);
}

std::string familyName(int f) {
    return "F" + std::to_string(f);
}

// The count is capped at kMaxMarriages as well as at marriageCount, so a count out of range never
// reads past the places.
bool namesAsSpouse(const Individual &ind, int f) {
    for (int i = 1; i <= ind.marriageCount && i <= kMaxMarriages; ++i)
        if (ind.spouseFamilies[static_cast<std::size_t>(i)] == f) return true;
    return false;
}

bool namesAsChild(const Family &fam, int n) {
    for (int c = 1; c <= fam.childCount && c <= kMaxChildren; ++c)
        if (fam.children[static_cast<std::size_t>(c)] == n) return true;
    return false;
}

void checkIndividual(const Database &db, int n, std::vector<std::string> &out) {
    const Individual &ind = db.individual(n);
    const std::string me = personName(n);
    // An out-of-range count is reported and then clamped, so the loop below still checks the
    // places that exist.
    if (ind.marriageCount < 0 || ind.marriageCount > kMaxMarriages)
        out.push_back(me + ": marriage count " + std::to_string(ind.marriageCount) +
                      " is outside 0.." + std::to_string(kMaxMarriages));
    const int marriages = std::clamp<int>(ind.marriageCount, 0, kMaxMarriages);
    for (int i = 1; i <= marriages; ++i) {
        const int f = ind.spouseFamilies[static_cast<std::size_t>(i)];
        // A 0 place is empty and carries no link.
        if (f == 0) continue;
        if (f < 0 || f > db.lastFamily) {
            out.push_back(me + ": spouse family " + std::to_string(f) + " is not in the file");
            continue;
        }
        // Each earlier place that holds the same family adds a line. Three places naming family 7
        // therefore give three "named twice" lines: one at the second place and two at the third.
        for (int j = 1; j < i; ++j)
            if (ind.spouseFamilies[static_cast<std::size_t>(j)] == f)
                out.push_back(me + ": spouse family " + std::to_string(f) + " is named twice");
        // This point is reached only when f is in 1..lastFamily, so family() is always asked for a
        // number inside the table.
        const Family &fam = db.family(f);
        if (fam.husband != n && fam.wife != n)
            out.push_back(me + ": spouse family " + std::to_string(f) + " does not name " + me +
                          " as husband or wife");
    }
    // A parent family of 0 means no parents. A value out of range is reported without touching the
    // family table.
    const int parent = ind.parentFamily;
    if (parent < 0 || parent > db.lastFamily)
        out.push_back(me + ": parent family " + std::to_string(parent) + " is not in the file");
    else if (parent != 0 && !namesAsChild(db.family(parent), n))
        out.push_back(me + ": parent family " + std::to_string(parent) + " does not name " + me +
                      " as a child");
}

void checkFamily(const Database &db, int f, std::vector<std::string> &out) {
    const Family &fam = db.family(f);
    const std::string me = familyName(f);
    // Both partner places go through one loop, each carrying its role name for the messages.
    const struct {
        const char *role;
        int person;
    } partners[] = {{"husband", fam.husband}, {"wife", fam.wife}};
    for (const auto &partner : partners) {
        if (partner.person == 0) continue;
        if (partner.person < 0 || partner.person > db.lastIndividual) {
            out.push_back(me + ": " + partner.role + " " + personName(partner.person) +
                          " is not in the file");
            continue;
        }
        if (!namesAsSpouse(db.individual(partner.person), f))
            out.push_back(me + ": " + partner.role + " " + personName(partner.person) +
                          " does not name " + me + " as a spouse family");
    }
    // The same person in both places is an error. Two 0 places form an empty family and are not
    // reported here.
    if (fam.husband != 0 && fam.husband == fam.wife)
        out.push_back(me + ": husband and wife are the same person, " + personName(fam.husband));
    if (fam.childCount < 0 || fam.childCount > kMaxChildren)
        out.push_back(me + ": child count " + std::to_string(fam.childCount) + " is outside 0.." +
                      std::to_string(kMaxChildren));
    const int children = std::clamp<int>(fam.childCount, 0, kMaxChildren);
    // All places up to kMaxChildren are walked, not only the counted ones, so a leftover number
    // past the count is reported. A place within the count must be filled.
    for (int c = 1; c <= kMaxChildren; ++c) {
        const int child = fam.children[static_cast<std::size_t>(c)];
        if (c > children) {
            if (child != 0)
                out.push_back(me + ": child slot " + std::to_string(c) +
                              " is used beyond the child count");
            continue;
        }
        if (child == 0) {
            out.push_back(me + ": child slot " + std::to_string(c) + " is empty");
            continue;
        }
        if (child < 0 || child > db.lastIndividual) {
            out.push_back(me + ": child " + personName(child) + " is not in the file");
            continue;
        }
        for (int d = 1; d < c; ++d)
            if (fam.children[static_cast<std::size_t>(d)] == child)
                out.push_back(me + ": child " + personName(child) + " is named twice");
        // The child's own parentFamily must point back at f. Any other value, 0 included, is
        // reported.
        const int parent = db.individual(child).parentFamily;
        if (parent != f)
            out.push_back(me + ": child " + personName(child) + " has parent family " +
                          std::to_string(parent));
    }
}

// The parents of an individual through its parent family, as numbers in
// the table (0: none).
std::pair<int, int> parentsOf(const Database &db, int n) {
    const int f = db.individual(n).parentFamily;
    if (f <= 0 || f > db.lastFamily) return {0, 0};
    const Family &fam = db.family(f);
    // A partner number outside 1..lastIndividual counts as no parent, so the cycle search never
    // indexes past its tables.
    const auto inTable = [&db](int p) { return p > 0 && p <= db.lastIndividual ? p : 0; };
    return {inTable(fam.husband), inTable(fam.wife)};
}

// The individuals on a cycle of parent links: the strongly connected
// groups of more than one, and anyone who is their own parent (Tarjan's
// method, without recursion).
std::vector<int> ownAncestors(const Database &db) {
    // The tables are indexed by individual number, so each has lastIndividual + 1 entries and
    // entry 0 is unused. An index of -1 marks a person not yet visited.
    const int last = db.lastIndividual;
    std::vector<int> index(static_cast<std::size_t>(last) + 1, -1);
    std::vector<int> low(static_cast<std::size_t>(last) + 1, 0);
    std::vector<bool> onStack(static_cast<std::size_t>(last) + 1, false);
    std::vector<int> stack;
    std::vector<int> found;
    int counter = 0;
    // An explicit stack of frames replaces recursion. Each frame remembers which of its person's
    // two parent edges it follows next.
    struct Frame {
        int person;
        int next; // 0: father next, 1: mother next, 2: done
    };
    // Every person not yet visited starts a new depth-first walk, so people unconnected to earlier
    // starts are still covered.
    for (int start = 1; start <= last; ++start) {
        if (index[static_cast<std::size_t>(start)] >= 0) continue;
        std::vector<Frame> frames{{start, 0}};
        index[static_cast<std::size_t>(start)] = low[static_cast<std::size_t>(start)] = counter++;
        stack.push_back(start);
        onStack[static_cast<std::size_t>(start)] = true;
        while (!frames.empty()) {
            Frame &frame = frames.back();
            const auto v = static_cast<std::size_t>(frame.person);
            if (frame.next < 2) {
                const auto [father, mother] = parentsOf(db, frame.person);
                const int w = frame.next == 0 ? father : mother;
                // next is advanced before push_back, which may move the frames and leave the frame
                // reference dangling. Advancing first also keeps the frame from taking the same
                // edge again when it is back on top.
                ++frame.next;
                if (w == 0) continue;
                const auto wi = static_cast<std::size_t>(w);
                if (index[wi] < 0) {
                    index[wi] = low[wi] = counter++;
                    stack.push_back(w);
                    onStack[wi] = true;
                    frames.push_back({w, 0});
                } else if (onStack[wi]) {
                    // A parent still on the stack belongs to the walk in progress, so this edge
                    // closes a loop back to it.
                    low[v] = std::min(low[v], index[wi]);
                }
                continue;
            }
            // low equal to index makes this person the root of a strongly connected group.
            // Everything above it on the stack, down to it, is popped as that group.
            if (low[v] == index[v]) {
                std::vector<int> group;
                int w;
                do {
                    w = stack.back();
                    stack.pop_back();
                    onStack[static_cast<std::size_t>(w)] = false;
                    group.push_back(w);
                } while (w != frame.person);
                const auto [father, mother] = parentsOf(db, frame.person);
                // A group of one is a cycle only when the person is their own father or mother,
                // for example I4 whose parent family names I4 as husband.
                if (group.size() > 1 || father == frame.person || mother == frame.person)
                    found.insert(found.end(), group.begin(), group.end());
            }
            const int done = frame.person;
            frames.pop_back();
            // A finished frame passes its low value to the frame that reached it, as the return
            // step of the recursive form would.
            if (!frames.empty()) {
                const auto parent = static_cast<std::size_t>(frames.back().person);
                low[parent] = std::min(low[parent], low[static_cast<std::size_t>(done)]);
            }
        }
    }
    // Groups are appended in the order they finish, so sorting puts the messages in ascending
    // individual number.
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace

std::vector<std::string> checkLinks(const Database &db) {
    std::vector<std::string> out;
    for (int n = 1; n <= db.lastIndividual; ++n)
        checkIndividual(db, n, out);
    for (int f = 1; f <= db.lastFamily; ++f)
        checkFamily(db, f, out);
    for (int n : ownAncestors(db))
        out.push_back(personName(n) + ": is their own ancestor");
    return out;
}

} // namespace kinloft
