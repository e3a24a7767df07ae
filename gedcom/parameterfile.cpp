#include "gedcom/parameterfile.h"

#include "core/files.h"
#include "core/text.h"
#include "gedcom/gedcomreader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <utility>

namespace kinloft {

namespace fs = std::filesystem;

namespace {

bool fileExists(const std::string &path) {
    std::error_code ec;
    return fs::is_regular_file(fs::path(path), ec);
}

// Hands out the lines of a text one at a time. CR LF, a lone CR and a lone
// LF each end a line; a final line without an ending still counts, but the
// ending of the last line does not start another.
class LineReader {
public:
    explicit LineReader(std::string_view text) : m_text(text) {}

    std::optional<std::string_view> next() {
        if (m_pos >= m_text.size()) return std::nullopt;
        const std::size_t end = m_text.find_first_of("\r\n", m_pos);
        if (end == std::string_view::npos) {
            std::string_view line = m_text.substr(m_pos);
            m_pos = m_text.size();
            return line;
        }
        std::string_view line = m_text.substr(m_pos, end - m_pos);
        m_pos = end + 1;
        if (m_text[end] == '\r' && m_pos < m_text.size() && m_text[m_pos] == '\n') ++m_pos;
        return line;
    }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
};

// A slot's whole text as a decimal number; nullopt when the text (blanks
// around it allowed) is not exactly a number or lies beyond a double.
std::optional<double> exactNumber(std::string_view text) {
    text = trimmed(text);
    if (!isNumericText(text)) return std::nullopt;
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

// A margin slot: a number that fits the single-precision working copy.
std::optional<float> marginFromSlot(const Options &options, int n) {
    const auto value = exactNumber(options.text(n));
    if (!value || std::fabs(*value) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(*value);
}

// A font-size slot: a number that rounds (half to even) into 16 bits.
std::optional<std::int16_t> sizeFromSlot(const Options &options, int n) {
    const auto value = exactNumber(options.text(n));
    if (!value) return std::nullopt;
    const double rounded = std::nearbyint(*value);
    if (rounded < std::numeric_limits<std::int16_t>::min() ||
        rounded > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(rounded);
}

// Reads up to `count` tag lines and sets `bit` on each listed individual
// 1..lastIndividual; false when the text ends first.
bool readTagList(LineReader &lines, double count, Database &db, std::int16_t bit) {
    if (!(count > 0)) return true;
    // More lines than any file holds: the reading stops at its end anyway.
    const long long wanted = count >= 1e9 ? 1'000'000'000LL : static_cast<long long>(count);
    const int last = std::min<int>(db.lastIndividual, db.individualCapacity());
    for (long long i = 0; i < wanted; ++i) {
        const auto line = lines.next();
        if (!line) return false;
        bool digits = false;
        const long long n = leadingNumber(*line, &digits);
        // Setting the bit, not adding its value, keeps a number listed twice harmless.
        if (digits && n >= 1 && n <= last) db.individual(static_cast<int>(n)).printTags |= bit;
    }
    return true;
}

void disableForeignNames(Options &options, OptionsHost &host) {
    options.setNumber(slot::foreignNameMode, 0);
    options.setNumber(slot::treeShowForeignName, 0);
    options.setNumber(slot::ancestryShowForeignName, 0);
    host.applyForeignNameLayout(foreignNameLayoutFor(0, ""));
}

// Brings a freshly read table into force. Returns false at the first value
// that cannot be used (a margin or font size that is not a number in range);
// the messages shown up to that point stay in `messages`.
bool postLoadCheck(Options &options, OptionsHost &host, std::vector<Message> &messages) {
    // 1. Colour and counter slots compared as numbers: empty or non-numeric is 0.
    for (int n = 70; n <= 79; ++n)
        if (options.number(n) == 0) options.setNumber(n, 0);
    for (int n = slot::colourMode; n <= slot::highlightColour; ++n)
        if (options.number(n) == 0) options.setNumber(n, 0);

    // 2. All-black colours are no choice at all.
    if (options.number(slot::titleColour) == 0 && options.number(slot::textColour) == 0 &&
        options.number(slot::highlightColour) == 0) {
        options.setNumber(slot::titleColour, 1);
        options.setNumber(slot::highlightColour, 4);
    }

    // 3. Margins.
    const auto left = marginFromSlot(options, slot::leftMargin);
    const auto top = marginFromSlot(options, slot::topMargin);
    const auto right = marginFromSlot(options, slot::rightMargin);
    const auto bottom = marginFromSlot(options, slot::bottomMargin);
    if (!left || !top || !right || !bottom) return false;
    options.leftMargin = *left;
    options.topMargin = *top;
    options.rightMargin = *right;
    options.bottomMargin = *bottom;

    // 4. Printer font.
    const std::optional<std::string> printerFont = host.printerFontName();
    const std::string fontName = options.text(slot::fontName);
    if (!host.setPrinterFont(fontName)) {
        messages.push_back({kMissingPrinterFontTitle, fontName + kMissingPrinterFontTail,
                            MessageIcon::information});
        if (printerFont) host.setPrinterFont(*printerFont);
        options.setText(slot::fontName, printerFont.value_or(""));
    }

    // 5. Font sizes.
    const auto titleSize = sizeFromSlot(options, slot::titleFontSize);
    const auto mainSize = sizeFromSlot(options, slot::mainFontSize);
    if (!titleSize || !mainSize) return false;
    options.titleFontSize = *titleSize;
    options.mainFontSize = *mainSize;

    // 6. Religious/foreign name mode.
    const double mode = options.number(slot::foreignNameMode);
    if (mode == 0) {
        host.applyForeignNameLayout(foreignNameLayoutFor(0, ""));
        options.setNumber(slot::ancestryShowForeignName, 0);
    } else if (mode == 1) {
        host.applyForeignNameLayout(foreignNameLayoutFor(1, "", true));
    } else if (mode == 2) {
        if (!host.applyForeignNameLayout(foreignNameLayoutFor(2, "", true))) {
            messages.push_back(
                {kHebrewFontMissingTitle, kHebrewFontMissingText, MessageIcon::information});
            disableForeignNames(options, host);
        }
    } else if (mode == 3) {
        const std::string otherFont = options.text(slot::foreignFontName);
        const std::optional<std::string> ownFont = host.printerFontName();
        // What the printer says about getting its own font back is ignored.
        bool usable = host.applyForeignNameLayout(foreignNameLayoutFor(3, otherFont, true));
        if (usable) {
            usable = host.setPrinterFont(otherFont);
            if (usable && ownFont) host.setPrinterFont(*ownFont);
        }
        if (!usable) {
            messages.push_back(
                {kMissingFontTitle, otherFont + kMissingFontTail, MessageIcon::information});
            options.setNumber(slot::foreignNameMode, 0);
            options.setNumber(slot::treeShowForeignName, 0);
            options.setNumber(slot::ancestryShowForeignName, 0);
            if (ownFont) host.setPrinterFont(*ownFont);
            host.applyForeignNameLayout(foreignNameLayoutFor(0, ""));
        }
    }

    // 7. Repeat values.
    for (int n = kFirstRepeatSlot; n <= kLastRepeatSlot; ++n) {
        const std::string value(trimmed(options.text(n)));
        if (!value.empty()) host.setRepeatValue(n, value);
    }
    return true;
}

// One slot's text as a single line: a line break inside it would shift every
// later slot when the file is read back, so it is written as a blank. A text
// longer than a slot line holds is cut at a whole character.
void appendSlotLine(std::string &out, std::string_view text) {
    if (text.size() > kMaxSlotLineBytes) {
        std::size_t cut = kMaxSlotLineBytes;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        text = text.substr(0, cut);
    }
    for (char c : text)
        out += (c == '\r' || c == '\n') ? ' ' : c;
    out += "\r\n";
}

void appendLine(std::string &out, std::string_view text) {
    out += text;
    out += "\r\n";
}

} // namespace

std::string parameterFileNameForWriting(const std::string &gedcomPath) {
    if (hasThreeLetterExtension(gedcomPath)) return withNameEndingReplaced(gedcomPath, "klp");
    return gedcomPath + ".klp";
}

std::string parameterFileNameForReading(const std::string &gedcomPath) {
    const std::string written = parameterFileNameForWriting(gedcomPath);
    if (fileExists(written)) return written;
    const std::string upper = withNameEndingReplaced(written, "KLP");
    if (fileExists(upper)) return upper;

    // Any other mixture of letter cases in the folder.
    const fs::path target(written);
    const std::string name = target.filename().string();
    if (name.size() < 3) return written;
    const std::string_view stem = std::string_view(name).substr(0, name.size() - 3);
    const fs::path folder = target.parent_path();
    std::error_code ec;
    fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec);
    std::optional<std::string> found;
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string candidate = it->path().filename().string();
        if (candidate.size() != name.size() || candidate.compare(0, stem.size(), stem) != 0)
            continue;
        if (!equalsIgnoringAsciiCase(std::string_view(candidate).substr(stem.size()), "klp"))
            continue;
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        if (!found || candidate < *found) found = candidate;
    }
    if (!found) return written;
    return folder.empty() ? *found : (folder / *found).string();
}

ParameterReadResult readParameterText(std::optional<std::string_view> bytes, Database &db,
                                      Options &options, OptionsHost &host) {
    ParameterReadResult result;
    result.banner = kBannerDataLoaded;
    if (!bytes || bytes->empty() || bytes->size() > kMaxParameterFileBytes) return result;

    const std::string text = decodeFileText(*bytes);
    LineReader lines(text);
    const auto first = lines.next();
    if (!first || first->find(kParameterFileMarker) == std::string_view::npos) return result;

    for (int n = 1; n <= kOptionSlots; ++n) {
        const auto line = lines.next();
        if (!line) return result; // The slots read so far keep their new values.
        options.setText(n, *line);
        if (n == slot::familyFileDigest) result.familyFileDigest = std::string(*line);
    }

    const int last = std::min<int>(db.lastIndividual, db.individualCapacity());
    for (int n = 1; n <= last; ++n)
        db.individual(n).printTags = 0;
    if (!readTagList(lines, options.number(slot::highlightCount), db, kTagHighlight)) return result;
    if (!readTagList(lines, options.number(slot::hideCount), db, kTagHideDescendants))
        return result;

    if (!postLoadCheck(options, host, result.messages)) {
        result.messages.push_back(
            {kParameterFileErrorTitle, kParameterFileErrorText, MessageIcon::information});
        options.resetToDefaults(host);
        return result;
    }
    result.banner = kBannerDataAndParametersLoaded;
    return result;
}

ParameterReadResult readParameterFile(const std::string &gedcomPath, Database &db, Options &options,
                                      OptionsHost &host) {
    const std::string familyFile = linkedFileName(gedcomPath);
    const std::string name = parameterFileNameForReading(familyFile);
    if (!fileExists(name)) return readParameterText(std::nullopt, db, options, host);
    std::ifstream in(name, std::ios::binary);
    if (!in) return readParameterText(std::nullopt, db, options, host);
    // One byte past the most a parameter file holds tells a longer file.
    std::string bytes(kMaxParameterFileBytes + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad()) return readParameterText(std::nullopt, db, options, host);
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    ParameterReadResult result = readParameterText(std::string_view(bytes), db, options, host);

    if (result.familyFileDigest) {
        const std::optional<FileDigest> recorded = digestFromText(*result.familyFileDigest);
        if (recorded && fileDigest(familyFile) != recorded)
            result.messages.push_back(
                {kOtherVersionTitle, kOtherVersionHead + fileNameOf(name) + kOtherVersionTail,
                 MessageIcon::information});
    }
    return result;
}

std::string digestText(const FileDigest &digest) {
    char crc[9];
    std::snprintf(crc, sizeof crc, "%08x", static_cast<unsigned>(digest.crc));
    return std::to_string(digest.size) + " " + crc;
}

std::optional<FileDigest> digestFromText(std::string_view text) {
    text = trimmed(text);
    const std::size_t blank = text.find(' ');
    if (blank == std::string_view::npos || blank == 0 || text.size() - blank - 1 != 8)
        return std::nullopt;
    FileDigest digest;
    const char *end = text.data() + blank;
    auto parsed = std::from_chars(text.data(), end, digest.size);
    if (parsed.ec != std::errc() || parsed.ptr != end) return std::nullopt;
    const std::string_view hex = text.substr(blank + 1);
    if (hex.find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos)
        return std::nullopt;
    parsed = std::from_chars(hex.data(), hex.data() + hex.size(), digest.crc, 16);
    if (parsed.ec != std::errc() || parsed.ptr != hex.data() + hex.size()) return std::nullopt;
    return digest;
}

std::string parameterFileText(const Database &db, Options &options,
                              const ParameterListing &listing) {
    // (number listed under, individual) for everyone the file may list.
    std::vector<std::pair<int, int>> listed;
    auto consider = [&](int individual) {
        if (!db.hasIndividualSlot(individual)) return;
        int number = individual;
        if (!listing.renumbering.empty()) {
            const auto index = static_cast<std::size_t>(individual);
            number = index < listing.renumbering.size() ? listing.renumbering[index] : 0;
        }
        if (number >= 1) listed.emplace_back(number, individual);
    };
    if (listing.members.empty()) {
        for (int n = 1; n <= db.lastIndividual; ++n)
            consider(n);
    } else {
        for (std::int16_t n : listing.members)
            consider(n);
    }
    std::stable_sort(listed.begin(), listed.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });

    std::vector<int> highlighted;
    std::vector<int> hidden;
    for (const auto &[number, individual] : listed) {
        const std::int16_t tags = db.individual(individual).printTags;
        if (tags & kTagHighlight) highlighted.push_back(number);
        if (tags & kTagHideDescendants) hidden.push_back(number);
    }
    options.setNumber(slot::highlightCount, static_cast<double>(highlighted.size()));
    options.setNumber(slot::hideCount, static_cast<double>(hidden.size()));

    std::string out;
    out.reserve(4096 + 8 * (highlighted.size() + hidden.size()));
    appendLine(out, kParameterFileMarker);
    for (int n = 1; n <= kOptionSlots; ++n)
        appendSlotLine(out, options.text(n));
    for (int number : highlighted)
        appendLine(out, formatNumber(number));
    for (int number : hidden)
        appendLine(out, formatNumber(number));
    return out;
}

std::optional<Failure> writeParameterFile(const std::string &gedcomPath, const Database &db,
                                          Options &options, const ParameterListing &listing) {
    return replaceFileSafely(parameterFileNameForWriting(linkedFileName(gedcomPath)),
                             parameterFileText(db, options, listing));
}

} // namespace kinloft
