/*
 * Reads the help text file into help items with their boxes and into tutor sessions with their
 * notes and steps. Lines starting "#" are skipped, lines starting "=" are directives that open an
 * item, box, session, note or step, and other lines are body text that a TextBuilder joins for the
 * box, note or step last opened. The first bad line ends the parse with its number in the error.
 * After the last line, the first item without a box or with an empty box, or session without a
 * step or with an empty step, is reported. helpTexts parses the built-in file once and the lookups
 * search its tables.
 */
#include "help/helptopics.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace kinloft {

namespace {

constexpr std::string_view kBreak = "\r\n";

// The words of a directive line; a quoted word keeps its blanks.
std::optional<std::vector<std::string>> splitWords(std::string_view line) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < line.size()) {
        if (line[at] == ' ') {
            ++at;
            continue;
        }
        // A closing quote must end the line or be followed by a blank, and an unclosed quote makes
        // the line unreadable; only blanks separate words, so box "Two words" from Item3 gives
        // four words.
        if (line[at] == '"') {
            const std::size_t end = line.find('"', at + 1);
            if (end == std::string_view::npos) return std::nullopt;
            words.emplace_back(line.substr(at + 1, end - at - 1));
            at = end + 1;
            if (at < line.size() && line[at] != ' ') return std::nullopt;
            continue;
        }
        std::size_t end = line.find(' ', at);
        if (end == std::string_view::npos) end = line.size();
        words.emplace_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

// Builds a text from the lines of its body: lines that follow each other
// make one line of the text, an empty line starts a new paragraph, a line
// beginning "- " starts a new line and a line beginning "|" is kept as
// written on a line of its own.
class TextBuilder {
public:
    void add(std::string_view line) {
        // Trailing blanks are dropped, so a line of blanks counts as empty.
        while (!line.empty() && line.back() == ' ')
            line.remove_suffix(1);
        if (line.empty()) {
            // Empty lines before any text are ignored, and several in a row still give one
            // paragraph break.
            if (!m_text.empty()) m_paragraphDue = true;
            return;
        }
        const bool verbatim = line.front() == '|';
        const bool ownLine = verbatim || line.substr(0, 2) == "- ";
        // The "|" is dropped but any blanks after it are kept; a "- " line keeps its dash.
        if (verbatim) line.remove_prefix(1);
        if (m_text.empty()) {
            // Nothing to separate from.
        } else if (m_paragraphDue) {
            m_text += kBreak;
            m_text += kBreak;
        } else if (ownLine || m_lastVerbatim) {
            m_text += kBreak;
        } else {
            // A continued line is joined with one blank: "Open the" then "  file" gives "Open the
            // file".
            while (!line.empty() && line.front() == ' ')
                line.remove_prefix(1);
            m_text += ' ';
        }
        m_text += line;
        m_paragraphDue = false;
        m_lastVerbatim = verbatim;
    }

    std::string take() {
        // Moving the text out and resetting also clears the flags, so the next body starts fresh.
        std::string text = std::move(m_text);
        *this = TextBuilder();
        return text;
    }

private:
    std::string m_text;
    bool m_paragraphDue = false;
    bool m_lastVerbatim = false;
};

} // namespace

HelpParse parseHelpTexts(std::string_view file) {
    HelpParse result;
    HelpTexts &texts = result.texts;
    TextBuilder body;
    // Where the body lines go: a box, a session's note or a step.
    std::string *target = nullptr;
    int lineNumber = 0;
    // Each failure returns the texts read so far together with the error.
    auto fail = [&](const std::string &why) {
        result.error = "line " + std::to_string(lineNumber) + ": " + why;
        return result;
    };
    // target points into the items' or sessions' vectors, so flush runs before every directive,
    // before any of them can grow.
    auto flush = [&] {
        if (target) *target = body.take();
        target = nullptr;
    };
    auto emptyWhere = [&]() -> std::string {
        for (const HelpItem &item : texts.items) {
            if (item.boxes.empty()) return item.name + " has no box";
            for (const HelpBox &box : item.boxes)
                if (box.text.empty()) return item.name + " has an empty box";
        }
        for (const TutorSession &session : texts.sessions) {
            if (session.steps.empty()) return session.menuItem + " has no step";
            for (const std::string &step : session.steps)
                if (step.empty()) return session.menuItem + " has an empty step";
        }
        return {};
    };

    std::size_t at = 0;
    // The last line is read even when empty, as after a final newline; the breaks on end ==
    // file.size() end the loop there.
    while (at <= file.size()) {
        std::size_t end = file.find('\n', at);
        if (end == std::string_view::npos) end = file.size();
        std::string_view line = file.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        // Lines ending in CRLF read like those ending in LF.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty() && line.front() == '#') continue;
        if (line.empty() || line.front() != '=') {
            if (target) {
                body.add(line);
            } else if (line.find_first_not_of(' ') != std::string_view::npos) {
                // Blank lines may stand between directives; any other text outside a body fails.
                return fail("text outside a box, note or step");
            }
            if (end == file.size()) break;
            continue;
        }
        flush();
        const std::optional<std::vector<std::string>> words = splitWords(line.substr(1));
        if (!words || words->empty()) return fail("unreadable directive");
        const std::string &kind = (*words)[0];
        const std::size_t count = words->size();
        if (kind == "item") {
            if (count != 5 && count != 6) return fail("=item FORM NAME KEY \"CAPTION\" [CONTROL]");
            // The directive gives KEY before CAPTION while HelpItem holds caption before key,
            // hence word 4 and then word 3.
            HelpItem item{(*words)[1],
                          (*words)[2],
                          (*words)[4],
                          (*words)[3],
                          count == 6 ? (*words)[5] : std::string(),
                          {}};
            for (const HelpItem &other : texts.items)
                if (other.name == item.name) return fail("second item " + item.name);
            texts.items.push_back(std::move(item));
        } else if (kind == "box") {
            // A copied box takes the first box of an earlier item and opens no body, so text after
            // it fails as text outside a box.
            const bool copied = count == 4 && (*words)[2] == "from";
            if (count != 2 && !copied) return fail("=box \"CAPTION\" [from NAME]");
            if (texts.items.empty()) return fail("box outside an item");
            std::string text;
            if (copied) {
                const auto source =
                    std::find_if(texts.items.begin(), texts.items.end(),
                                 [&](const HelpItem &item) { return item.name == (*words)[3]; });
                if (source == texts.items.end() || source->boxes.empty())
                    return fail("no earlier item " + (*words)[3]);
                text = source->boxes.front().text;
            }
            texts.items.back().boxes.push_back({(*words)[1], std::move(text)});
            if (!copied) target = &texts.items.back().boxes.back().text;
        } else if (kind == "session") {
            if (count != 6) return fail("=session N NAME KEY \"CAPTION\" \"TUTOR CAPTION\"");
            TutorSession session;
            // atoi reads a non-number as 0, so such a session fails the order test; the third
            // session must be numbered 3.
            session.number = std::atoi((*words)[1].c_str());
            if (session.number != static_cast<int>(texts.sessions.size()) + 1)
                return fail("sessions are numbered from 1 in order");
            session.menuItem = (*words)[2];
            session.key = (*words)[3];
            session.caption = (*words)[4];
            session.tutorCaption = (*words)[5];
            texts.sessions.push_back(std::move(session));
        } else if (kind == "note") {
            if (count != 1 || texts.sessions.empty()) return fail("=note belongs to a session");
            target = &texts.sessions.back().note;
        } else if (kind == "step") {
            if (count != 1 || texts.sessions.empty()) return fail("=step belongs to a session");
            texts.sessions.back().steps.emplace_back();
            target = &texts.sessions.back().steps.back();
        } else {
            return fail("unknown directive =" + kind);
        }
        if (end == file.size()) break;
    }
    flush();
    // This error carries no line number, as it concerns the whole file.
    if (const std::string why = emptyWhere(); !why.empty()) {
        result.error = why;
        return result;
    }
    return result;
}

const HelpTexts &helpTexts() {
    // Parsed once, on the first call; only the texts are kept.
    static const HelpTexts texts = parseHelpTexts(builtInHelpFile()).texts;
    return texts;
}

const HelpItem *helpItem(std::string_view name) {
    // Items without another control have an empty alsoShownBy, so an empty name must not search.
    if (name.empty()) return nullptr;
    for (const HelpItem &item : helpTexts().items)
        if (item.name == name || item.alsoShownBy == name) return &item;
    return nullptr;
}

std::vector<const HelpItem *> helpItemsOf(std::string_view form) {
    std::vector<const HelpItem *> items;
    for (const HelpItem &item : helpTexts().items)
        if (item.form == form) items.push_back(&item);
    return items;
}

} // namespace kinloft
