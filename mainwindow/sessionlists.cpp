// The background lists: the ID-order and alphabetic lists with their range
// dialogs for files too large for one list.

#include "mainwindow/session.h"

#include "mainwindow/backgroundlists.h"
#include "mainwindow/sessionguards.h"

#include <algorithm>
#include <array>
#include <new>

namespace kinloft {

namespace {

// The range names of the range dialogs, option 1 first.
constexpr std::array<const char *, 7> kSevenRanges = {"one",  "two", "three", "four",
                                                      "five", "six", "seven"};
constexpr std::array<const char *, 3> kThreeRanges = {"first", "middle", "last"};

// 1-based position of `name` among `names`, 0 when it is none of them.
template <std::size_t N>
int rangeIndex(const std::array<const char *, N> &names, const std::string &name) {
    for (std::size_t i = 0; i < N; ++i)
        if (name == names[i]) return static_cast<int>(i) + 1;
    return 0;
}

} // namespace

void Session::refreshListLines() {
    // The lines are built again for the range on show, without asking for
    // one; a list of another length is left to its next build.
    auto refresh = [](std::vector<std::string> &shown, std::vector<std::string> lines) {
        if (shown.empty() || lines.size() != shown.size()) return false;
        if (lines == shown) return false;
        shown = std::move(lines);
        return true;
    };
    bool changed = false;
    try {
        const ListRange idRangeShown =
            idRangeMode == 1 ? ListRange{1, std::max(rangeIndex(kSevenRanges, idRange), 1)}
                             : ListRange{};
        changed |= refresh(view.list2Lines, idOrderLines(db, idRangeShown));
        ListRange alphabeticRangeShown;
        if (alphabeticRangeMode == 1)
            alphabeticRangeShown = {1, std::max(rangeIndex(kThreeRanges, alphabeticRange), 1)};
        else if (alphabeticRangeMode >= 2)
            alphabeticRangeShown = {2, std::max(rangeIndex(kSevenRanges, alphabeticRange), 1)};
        changed |= refresh(view.list3Lines, alphabeticLines(db, alphabeticRangeShown));
    } catch (const std::bad_alloc &) {
        return; // the lines on show stay
    }
    if (changed) ++view.lineTextRevision;
    // Dates normalised by a save may move people in the order.
    m_names.clear();
}

void Session::updateIndividualLines(std::int16_t n) {
    nameChanged(n);
    if (!view.fileInMemory || n < 1) return;
    bool countChanged = false;
    bool textChanged = false;
    try {
        // The ID-order list is in number order; a number outside the range
        // on show stays out.
        std::vector<std::string> &idLines = view.list2Lines;
        {
            const ListRange range =
                idRangeMode == 1 ? ListRange{1, std::max(rangeIndex(kSevenRanges, idRange), 1)}
                                 : ListRange{};
            const auto [first, last] = idRangeBounds(db, range);
            if (n >= first && n <= last) {
                const auto at = std::lower_bound(
                    idLines.begin(), idLines.end(), n, [](const std::string &line, int number) {
                        return numberFromIdOrderLine(line) < number;
                    });
                std::string line = idOrderLine(db, n);
                if (at != idLines.end() && numberFromIdOrderLine(*at) == n) {
                    if (*at != line) {
                        *at = std::move(line);
                        textChanged = true;
                    }
                } else if (idLines.size() < listCapacity) {
                    idLines.insert(at, std::move(line));
                    countChanged = true;
                }
            }
        }
        // The alphabetic list keeps its order: the old line goes, the new
        // one goes where it sorts.
        std::vector<std::string> &alphaLines = view.list3Lines;
        {
            ListRange range;
            if (alphabeticRangeMode == 1)
                range = {1, std::max(rangeIndex(kThreeRanges, alphabeticRange), 1)};
            else if (alphabeticRangeMode >= 2)
                range = {2, std::max(rangeIndex(kSevenRanges, alphabeticRange), 1)};
            std::string line = alphabeticLine(db, n);
            const auto old = std::find_if(alphaLines.begin(), alphaLines.end(),
                                          [n](const std::string &shown) {
                                              return numberFromAlphabeticLine(shown) == n;
                                          });
            const bool wanted = range.mode == 0 || alphabeticLineInRange(line, range);
            const bool hadLine = old != alphaLines.end();
            if (hadLine && wanted && *old == line) {
                // Nothing to change.
            } else if (hadLine || wanted) {
                if (hadLine) alphaLines.erase(old);
                if (wanted && alphaLines.size() >= listCapacity) {
                    // Too many lines for one list: a range of the alphabet.
                    alphabeticRangeMode = alphabeticRangeMode == 0 ? 1 : 2;
                    const bool list2WasVisible = view.list2Visible;
                    const bool list3WasVisible = view.list3Visible;
                    buildAlphabeticList();
                    view.list2Visible = list2WasVisible;
                    view.list3Visible = list3WasVisible;
                    countChanged = true;
                } else if (wanted) {
                    const auto at = std::upper_bound(alphaLines.begin(), alphaLines.end(), line,
                                                     [](const std::string &a, const std::string &b) {
                                                         return alphabeticLineLess(a, b);
                                                     });
                    alphaLines.insert(at, std::move(line));
                    if (hadLine)
                        textChanged = true;
                    else
                        countChanged = true;
                } else {
                    countChanged = true;
                }
            }
        }
    } catch (const std::bad_alloc &) {
        // The lists keep what they show; their next build has the change.
    }
    if (countChanged) ++view.listRevision;
    if (textChanged) ++view.lineTextRevision;
}

void Session::showIdList() {
    if (!view.fileInMemory) return;
    view.actionBanner = kBannerListIds;
    closeDisplay();
    buildIdList();
    raiseTutor(TutorMove::besideList);
}

void Session::showAlphabeticList() {
    if (!view.fileInMemory) return;
    view.actionBanner = kBannerListIds;
    closeDisplay();
    view.actionBanner = kBannerClickIndividual;
    buildAlphabeticList();
    raiseTutor(TutorMove::besideList);
}

// A list is full when it is to hold more lines than listCapacity. A full
// list switches its range mode on and asks for a range; a range that is
// itself too large for the list shows the lines that fit, in list order.
void Session::buildIdList() {
    view.actionBanner = kBannerClickIndividual;
    view.picture1Visible = false;
    view.text1Visible = false;
    BusyCursor busy(m_ui, true);
    view.list2Lines.clear();
    view.list2Visible = true;
    view.list3Visible = false;
    ++view.listRevision;

    std::vector<std::string> lines;
    for (;;) {
        ListRange range;
        if (idRangeMode == 1) {
            std::array<bool, 7> enabled{};
            for (int k = 1; k <= 7; ++k)
                enabled[static_cast<std::size_t>(k - 1)] = idRangeOptionEnabled(db, k);
            m_ui.setBusy(false);
            const std::string chosen =
                m_ui.chooseListRange(RangeForm::veryLargeIdFile, idRange, enabled);
            m_ui.setBusy(true);
            if (rangeIndex(kSevenRanges, chosen) != 0) idRange = chosen;
            range = {1, std::max(rangeIndex(kSevenRanges, idRange), 1)};
        }
        try {
            lines = idOrderLines(db, range);
        } catch (const std::bad_alloc &) {
            lines.clear(); // ends silently with what the list holds
            break;
        }
        if (lines.size() > listCapacity) {
            if (idRangeMode != 1) {
                idRangeMode = 1;
                continue;
            }
            lines.resize(listCapacity);
        }
        break;
    }
    view.list2Lines = std::move(lines);
    ++view.listRevision;
    ++view.newDisplay[2];
    view.focusList = 2;
    lastListShown = 2;
}

void Session::buildAlphabeticList() {
    view.picture1Visible = false;
    view.text1Visible = false;
    BusyCursor busy(m_ui, true);
    view.list3Lines.clear();
    view.list2Visible = false;
    view.list3Visible = true;
    ++view.listRevision;

    std::vector<std::string> lines;
    for (;;) {
        ListRange range;
        if (alphabeticRangeMode == 1) {
            const std::string current =
                rangeIndex(kThreeRanges, alphabeticRange) != 0 ? alphabeticRange : "first";
            m_ui.setBusy(false);
            const std::string chosen =
                m_ui.chooseListRange(RangeForm::largeFile, current, {true, true, true});
            m_ui.setBusy(true);
            alphabeticRange = rangeIndex(kThreeRanges, chosen) != 0 ? chosen : current;
            range = {1, rangeIndex(kThreeRanges, alphabeticRange)};
        } else if (alphabeticRangeMode >= 2) {
            alphabeticRangeMode = 2;
            const std::string current =
                rangeIndex(kSevenRanges, alphabeticRange) != 0 ? alphabeticRange : "two";
            std::array<bool, 7> enabled{};
            enabled.fill(true);
            m_ui.setBusy(false);
            const std::string chosen =
                m_ui.chooseListRange(RangeForm::veryLargeFile, current, enabled);
            m_ui.setBusy(true);
            alphabeticRange = rangeIndex(kSevenRanges, chosen) != 0 ? chosen : current;
            range = {2, rangeIndex(kSevenRanges, alphabeticRange)};
        }
        try {
            lines = alphabeticLines(db, range);
        } catch (const std::bad_alloc &) {
            view.actionBanner = processCancelledBanner(memoryExhausted());
            return;
        }
        if (lines.size() > listCapacity) {
            if (alphabeticRangeMode < 2) {
                alphabeticRangeMode = alphabeticRangeMode == 0 ? 1 : 2;
                continue;
            }
            lines.resize(listCapacity);
        }
        break;
    }
    view.list3Lines = std::move(lines);
    ++view.listRevision;
    ++view.newDisplay[3];
    view.focusList = 3;
    lastListShown = 3;
}

} // namespace kinloft
