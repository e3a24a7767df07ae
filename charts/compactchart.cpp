/*
 * Builds the on-screen compact descendants chart as text lines while the shared DescendantWalk
 * visits each person and marriage, and runs a second, counting walk whose total the printout's
 * list-length question uses. ScreenBuilder hands the walk its step callbacks: a person step
 * appends a bar-indented line and an optional note line, a spouse step appends a marriage line,
 * and a repeated family marks the line before it. Every append passes through one capacity check,
 * which ends the walk. The free helpers build the dates, tag marks, marriage text and surname
 * choice, and the printout calls some of them too.
 */
#include "charts/compactchart.h"

#include "charts/charttexts.h"
#include "core/text.h"

namespace kinloft {

namespace {

// Screen note lines show at most this many characters of the tree note; the printout allows 40.
constexpr std::size_t kScreenNoteLength = 30;

// The bars of levels 1..last for a person line: two characters for the
// siblings, four for the marriages.
void appendPersonBars(std::string &line, const DescendantWalk &walk, int last) {
    // Each level adds six characters: "| " while that level has more siblings to come, then "."
    // padded to four when it has more marriages. Example: with last 2, level 1 having more
    // children and level 2 more marriages, this gives "|     " followed by "  .   ".
    for (int v = 1; v <= last; ++v) {
        const WalkRow &row = walk.row(v);
        line += row.moreChildren == 1 ? "| " : "  ";
        line += row.moreMarriages == 1 ? ".   " : "    ";
    }
}

// The prefix of a spouse line at `level`.
std::string spousePrefix(const DescendantWalk &walk, int level) {
    // Level 1 has no bars above it, so three blanks put the symbol under the name that follows "|-
    // ".
    if (level == 1) return "   ";
    std::string prefix;
    // Each level adds its two-character sibling bar and a one-character marriage mark, with three
    // blanks between levels. That makes 6 × (level − 1) + 3 characters, the column where a person
    // of that level starts their name. Level 2 gives 9.
    for (int v = 1; v <= level; ++v) {
        const WalkRow &row = walk.row(v);
        prefix += row.moreChildren == 1 ? "| " : "  ";
        prefix += row.moreMarriages == 1 ? "." : " ";
        if (v < level) prefix += "   ";
    }
    return prefix;
}

bool hidesDescendants(const Individual &ind) {
    return (ind.printTags & kTagHideDescendants) != 0;
}

// Builds List1 while the walk runs.
class ScreenBuilder {
public:
    ScreenBuilder(const Database &db, const Options &options, std::size_t capacity)
        : m_db(db), m_options(options), m_capacity(capacity),
          m_notes(options.isSet(slot::showNotes)), m_symbol(marriageSymbol(options)) {}

    ScreenChart chart;

    WalkSteps steps() {
        WalkSteps s;
        s.person = [this](const DescendantWalk &w, int level) { return person(w, level); };
        // Skips the marriages of anyone tagged to hide descendants, and of anyone with no
        // marriages.
        s.walkMarriages = [this](const DescendantWalk &w, int level) {
            const Individual &ind = m_db.individual(w.row(level).person);
            return !hidesDescendants(ind) && ind.marriageCount > 0;
        };
        s.spouse = [this](const DescendantWalk &w, int level) { return spouse(w, level); };
        // A spouse tagged to hide descendants stops the walk from going below that marriage.
        s.mayDescend = [this](const DescendantWalk &w, int level) {
            return !hidesDescendants(m_db.individual(w.row(level).spouse));
        };
        // The walk only runs after the blank first line went in, so back() always has a line to
        // mark.
        s.repeatedFamily = [this](const DescendantWalk &, int) {
            chart.lines.back() += " (see above)";
            return StepResult::proceed;
        };
        return s;
    }

    StepResult add(std::string line) {
        // Checked before the push: the line that does not fit is dropped, end becomes listFull and
        // the stop halts the walk. With capacity 1 only the blank first line is kept.
        if (chart.lines.size() >= m_capacity) {
            chart.end = ScreenChartEnd::listFull;
            return StepResult::stop;
        }
        chart.lines.push_back(std::move(line));
        return StepResult::proceed;
    }

private:
    StepResult person(const DescendantWalk &w, int level) {
        const WalkRow &row = w.row(level);
        const Individual &ind = m_db.individual(row.person);
        std::string line;
        // Bars come only from the levels above; "|- " marks this level's own position.
        appendPersonBars(line, w, level - 1);
        line += "|- ";
        line += chartField(ind.forenames);
        // The surname is compared with the one stored in the parent's row, level - 1.
        if (showsSurname(ind, w.row(level - 1).fatherSurname, m_options)) {
            line += ' ';
            line += chartField(ind.surname);
        }
        line += " [" + std::to_string(row.person) + "] ";
        line += screenDateText(ind, m_options);
        line += screenTagMark(ind);
        // A stop on the name line leaves out the note as well.
        if (add(std::move(line)) == StepResult::stop) return StepResult::stop;
        if (m_notes && !ind.treeNote.empty()) {
            std::string note;
            appendPersonBars(note, w, level - 1);
            // The note goes under the name, after this level's own sibling bar when more siblings
            // follow.
            note += row.moreChildren == 1 ? "|  " : "  ";
            note += leftCharacters(ind.treeNote, kScreenNoteLength);
            return add(std::move(note));
        }
        return StepResult::proceed;
    }

    StepResult spouse(const DescendantWalk &w, int level) {
        const WalkRow &row = w.row(level);
        const Individual &person = m_db.individual(row.person);
        // Row family 0 uses an empty Family, so marriagePart finds no date to show.
        static const Family kNoFamily;
        const Family &family = row.family != 0 ? m_db.family(row.family) : kNoFamily;
        const std::string prefix = spousePrefix(w, level);
        std::string line = prefix + m_symbol;
        // Someone married once gets the bare symbol. Otherwise the marriage's index follows it: a
        // symbol "=" on the second marriage becomes "=2".
        if (person.marriageCount != 1) line += std::to_string(row.marriageIndex);
        line += marriagePart(m_options, family);
        // Without a partner the line ends after the marriage part.
        if (row.spouse != 0) {
            const Individual &sp = m_db.individual(row.spouse);
            line += chartName(sp);
            line += " [" + std::to_string(row.spouse) + "] ";
            line += screenDateText(sp, m_options);
            line += screenTagMark(sp);
            if (add(std::move(line)) == StepResult::stop) return StepResult::stop;
            if (m_notes && !sp.treeNote.empty())
                return add(prefix + std::string(leftCharacters(sp.treeNote, kScreenNoteLength)));
            return StepResult::proceed;
        }
        return add(std::move(line));
    }

    const Database &m_db;
    const Options &m_options;
    std::size_t m_capacity;
    bool m_notes;
    std::string m_symbol;
};

} // namespace

std::string chartName(const Individual &ind) {
    return chartField(ind.forenames) + " " + chartField(ind.surname);
}

std::string screenDateText(const Individual &ind, const Options &options) {
    if (!options.isSet(slot::showDates)) return {};
    const bool birth = !ind.birthDate.empty();
    const bool death = !ind.deathDate.empty();
    // Birth 1850 with death 1920 gives "1850-1920", birth alone "1850-", death alone "d 1920".
    if (birth) return ind.birthDate.str() + "-" + (death ? ind.deathDate.str() : std::string());
    if (death) return "d " + ind.deathDate.str();
    return {};
}

std::string screenTagMark(const Individual &ind) {
    const bool highlight = (ind.printTags & kTagHighlight) != 0;
    const bool hide = hidesDescendants(ind);
    // Both tags together give the combined mark, not the two marks side by side.
    if (highlight && hide) return " ****> ";
    if (highlight) return " **** ";
    if (hide) return " > ";
    return {};
}

std::string marriageSymbol(const Options &options) {
    return options.text(slot::marriageSymbol);
}

std::string marriagePart(const Options &options, const Family &family) {
    // A marriage-date option of 0 leaves only the single blank.
    if (options.number(slot::showMarriageDates) == 0) return " ";
    const std::string date(trimmed(family.marriageDate.view()));
    // A date that trims to nothing, or starts with NUL, counts as none.
    if (date.empty() || date[0] == '\0') return " ";
    // Date "1901" gives " 1901 " after a symbol "m" and " m 1901 " after any other symbol.
    return (marriageSymbol(options) == "m" ? " " : " m ") + date + " ";
}

bool showsSurname(const Individual &ind, const std::string &fatherSurname, const Options &options) {
    if (options.isSet(slot::repeatSurnames)) return true;
    // The walk stores the father's surname fitted to kSurnameWidth, so the child's surname is
    // fitted the same way before comparing. An equal surname is left off.
    return fitToWidth(chartField(ind.surname), kSurnameWidth) != fatherSurname;
}

ScreenChart screenChart(const Database &db, const Options &options, DescendantWalk &walk,
                        std::int16_t subject, std::size_t lineCapacity) {
    // A walk already running (a printout) leaves this call with no lines and end busy.
    if (walk.isRunning()) return {{}, ScreenChartEnd::busy};
    ScreenBuilder builder(db, options, lineCapacity);
    // The blank first line goes in first. With lineCapacity 0 it fails, so the walk never runs and
    // the chart ends listFull with no lines.
    if (builder.add("") == StepResult::proceed) {
        const WalkSteps steps = builder.steps();
        walk.run(db, subject,
                 walkRulesFrom(options, RepeatedFamilyTest::first, FatherSurnameMode::asStored),
                 steps);
    }
    return std::move(builder.chart);
}

std::size_t countChartNames(const Database &db, const Options &options, DescendantWalk &walk,
                            std::int16_t subject, std::size_t limit) {
    if (walk.isRunning()) return 0;
    std::size_t names = 0;
    WalkSteps steps;
    steps.person = [&names, limit](const DescendantWalk &, int) {
        // Checked before counting, so the total never passes limit, and the first name beyond it
        // stops the walk.
        if (names >= limit) return StepResult::stop;
        ++names;
        return StepResult::proceed;
    };
    // A spouse row with number 0 is a marriage without a partner and does not count.
    steps.spouse = [&names, limit](const DescendantWalk &w, int level) {
        if (w.row(level).spouse == 0) return StepResult::proceed;
        if (names >= limit) return StepResult::stop;
        ++names;
        return StepResult::proceed;
    };
    // Only the person and spouse steps are set here, and RepeatedFamilyTest::last is passed where
    // the screen chart passes first.
    walk.run(db, subject, walkRulesFrom(options, RepeatedFamilyTest::last), steps);
    return names;
}

std::optional<Question> listLengthQuestion(std::size_t names) {
    // Exactly kListLengthLimit names (50) asks nothing; 51 asks, with Yes as the default answer.
    if (names <= kListLengthLimit) return std::nullopt;
    return Question{kListLengthTitle, listLengthText(names), MessageIcon::information,
                    Buttons::yesNo, Answer::yes};
}

} // namespace kinloft
