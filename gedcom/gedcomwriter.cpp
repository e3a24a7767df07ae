#include "gedcom/gedcomwriter.h"

#include "core/files.h"
#include "core/mediumdate.h"
#include "core/text.h"
#include "gedcom/datecheck.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <string_view>

namespace kinloft {

namespace {

constexpr std::size_t kNotePieceLength = 69;

// "@I12@" and the like, without a heap block.
class Ref {
public:
    Ref(char kind, int number) {
        m_text[0] = '@';
        m_text[1] = kind;
        char *end = std::to_chars(m_text + 2, m_text + sizeof m_text - 1, number).ptr;
        *end = '@';
        m_length = static_cast<std::size_t>(end + 1 - m_text);
    }
    operator std::string_view() const { return {m_text, m_length}; } // NOLINT

private:
    char m_text[16];
    std::size_t m_length;
};

// Writes lines made of pieces, each ended by CR LF.
class Lines {
public:
    explicit Lines(TextSink &sink) : m_sink(sink) {}
    template <class... Pieces> void operator()(const Pieces &...pieces) {
        (m_sink.write(std::string_view(pieces)), ...);
        m_sink.write("\r\n");
    }

private:
    TextSink &m_sink;
};

bool isBlankByte(char c) { return c == ' ' || c == '\t'; }

// Where the next piece of a long note ends: `at` bytes into the text still
// to be written, and whether the piece after it goes on a CONT line (the
// break is a blank, which starts the next piece) or a CONC line (the break
// falls inside a word). The reader trims each piece and joins CONT with one
// blank and CONC with none, so a break is taken only where that gives back
// the same text: at a single blank between two words, or between two
// characters of a word. Such a break is looked for among the first 70
// characters, the latest one first, a blank before a word break; a text
// with none there (a long run of blanks) gets a longer line. `at` is npos
// when the rest holds no break at all.
struct NoteBreak {
    std::size_t at;
    bool concatenated;
};

NoteBreak nextNoteBreak(std::string_view rest) {
    const std::size_t pieceLimit = leftCharacters(rest, kNotePieceLength).size();
    const std::size_t window = pieceLimit + leftCharacters(rest.substr(pieceLimit), 1).size();
    auto blankBreak = [rest](std::size_t i) {
        return rest[i] == ' ' && i > 0 && !isBlankByte(rest[i - 1]) && i + 1 < rest.size() &&
               !isBlankByte(rest[i + 1]);
    };
    auto wordBreak = [rest](std::size_t i) {
        const auto c = static_cast<unsigned char>(rest[i]);
        return i > 0 && (c & 0xC0) != 0x80 && !isBlankByte(rest[i]) && !isBlankByte(rest[i - 1]);
    };
    for (std::size_t i = window; i-- > 1;)
        if (blankBreak(i)) return {i, false};
    for (std::size_t i = std::min(pieceLimit, rest.size() - 1) + 1; i-- > 1;)
        if (wordBreak(i)) return {i, true};
    for (std::size_t i = window; i < rest.size(); ++i) {
        if (blankBreak(i)) return {i, false};
        if (wordBreak(i)) return {i, true};
    }
    return {std::string_view::npos, false};
}

// The note pieces of an individual: `emit(tag, piece)` for each line, tag
// "1 NOTE " first and "2 CONT " or "2 CONC " after, pieces of at most 69
// characters broken at single blanks, or inside a word that fills a whole
// line, so that reading them back gives the same text. One pass.
template <class Emit> void forEachNoteLine(const Individual &ind, Emit emit) {
    std::string text;
    const std::string_view tree = trimmed(ind.treeNote);
    const std::string_view hidden = trimmed(ind.hiddenNote);
    // A hidden note with a "/" of its own and no tree note starts with the
    // separator, so that reading it back does not split it there.
    if (!tree.empty() || hidden.find('/') != std::string_view::npos) {
        text.reserve(tree.size() + 1 + hidden.size());
        text += tree;
        text += '/';
    }
    text += hidden;
    if (text.empty()) return;
    std::size_t remaining = characterCount(text);
    if (remaining <= kNotePieceLength) {
        emit("1 NOTE ", trimmed(text));
        return;
    }
    std::string_view rest = text;
    const char *tag = "1 NOTE ";
    while (remaining > kNotePieceLength) {
        const NoteBreak cut = nextNoteBreak(rest);
        if (cut.at == std::string_view::npos) break;
        const std::string_view piece = rest.substr(0, cut.at);
        emit(tag, piece);
        rest.remove_prefix(cut.at);
        remaining -= characterCount(piece);
        tag = cut.concatenated ? "2 CONC " : "2 CONT ";
    }
    emit(tag, rightTrimmed(rest));
}

// The number an individual or family is written under (0: not written).
struct Numbers {
    const Database &db;
    SaveKind kind;
    const BranchSelection *branch;
    SaveNumbering compacted;

    std::int16_t individual(int n) const {
        if (n <= 0 || n > db.lastIndividual || n > db.individualCapacity()) return 0;
        switch (kind) {
        case SaveKind::ordinary:
            return isWrittenIndividual(db.individual(n)) ? static_cast<std::int16_t>(n) : 0;
        case SaveKind::compacted:
            return compacted.individual[static_cast<std::size_t>(n)];
        case SaveKind::branchRenumbered:
            return branch->isMember(n) ? branch->memberNumber[static_cast<std::size_t>(n)] : 0;
        case SaveKind::branchKeepIds:
            return branch->isMember(n) ? static_cast<std::int16_t>(n) : 0;
        }
        return 0;
    }
    std::int16_t family(int f) const {
        if (f <= 0 || f > db.lastFamily || f > db.familyCapacity()) return 0;
        switch (kind) {
        case SaveKind::ordinary:
            return static_cast<std::int16_t>(f);
        case SaveKind::compacted:
            return compacted.family[static_cast<std::size_t>(f)];
        case SaveKind::branchRenumbered:
            return branch->isBranchFamily(f) ? branch->familyNumberInBranch[static_cast<std::size_t>(f)] : 0;
        case SaveKind::branchKeepIds:
            return branch->isBranchFamily(f) ? static_cast<std::int16_t>(f) : 0;
        }
        return 0;
    }
};

bool familyIsWritten(const Family &fam) {
    return fam.husband != 0 || fam.wife != 0 || fam.children[1] != 0;
}

// Individuals (or families) to write, by old number, in the order of the
// save kind.
std::vector<int> writeOrder(int last, SaveKind kind, const std::vector<std::int16_t> *order,
                            const std::vector<std::int16_t> *flags) {
    std::vector<int> result;
    if (kind == SaveKind::branchRenumbered) {
        for (std::size_t i = 1; i < order->size(); ++i) result.push_back((*order)[i]);
    } else if (kind == SaveKind::branchKeepIds) {
        for (int n = 1; n <= last && n < static_cast<int>(flags->size()); ++n)
            if ((*flags)[static_cast<std::size_t>(n)] != 0) result.push_back(n);
    } else {
        result.reserve(static_cast<std::size_t>(last));
        for (int n = 1; n <= last; ++n) result.push_back(n);
    }
    return result;
}

// Whether the text holds "DIV" in any letter case.
bool mentionsDivorce(std::string_view text) {
    for (std::size_t i = 0; i + 3 <= text.size(); ++i)
        if (equalsIgnoringAsciiCase(text.substr(i, 3), "DIV")) return true;
    return false;
}

void writeIndividual(Lines &line, Database &db, int n, const Numbers &numbers,
                     const GedcomTextRequest &request) {
    Individual &ind = db.individual(n);
    if (!isWrittenIndividual(ind)) return;
    const std::int16_t number = numbers.individual(n);
    if (number == 0) return;
    const std::string name = gedcomName(ind);

    line("0 ", Ref('I', number), " INDI");
    line("1 NAME ", rightTrimmed(name));
    if (!trimmed(ind.alias).empty()) line("1 ALIA ", trimmed(ind.alias));
    if (!trimmed(ind.foreignName).empty()) line("1 NAMR ", trimmed(ind.foreignName));
    // A sex the file left unknown is written as such, so the person survives.
    const char sex[2] = {ind.inUse() ? ind.sex : 'U', '\0'};
    line("1 SEX ", std::string_view(sex, 1));
    if (!rightTrimmed(ind.occupation).empty()) line("1 OCCU ", rightTrimmed(ind.occupation));
    if (!rightTrimmed(ind.address).empty()) line("1 ADDR ", rightTrimmed(ind.address));
    if (!rightTrimmed(ind.phone).empty()) line("2 PHON ", rightTrimmed(ind.phone));

    const std::string birth = request.dateCheck("Birth date ", ind.birthDate, ind.treeNote, name);
    const std::string death = request.dateCheck("Death date ", ind.deathDate, ind.treeNote, name);

    // An event with only a source is written too, so the source is kept.
    auto event = [&](const char *tag, const std::string &date, const std::string &place,
                     const std::string &source) {
        if (date.empty() && rightTrimmed(place).empty() && trimmed(source).empty()) return;
        line(tag);
        if (!date.empty()) line("2 DATE ", date);
        if (!rightTrimmed(place).empty()) line("2 PLAC ", rightTrimmed(place));
        if (!trimmed(source).empty()) line("2 SOUR ", trimmed(source));
    };
    event("1 BIRT", birth, ind.birthPlace, ind.birthSource);
    event("1 DEAT", death, ind.deathPlace, ind.deathSource);
    if (!rightTrimmed(ind.burialPlace).empty()) {
        line("1 BURI ");
        line("2 PLAC ", rightTrimmed(ind.burialPlace));
    }
    forEachNoteLine(ind, [&line](const char *tag, std::string_view piece) { line(tag, piece); });

    const bool branch =
        request.kind == SaveKind::branchRenumbered || request.kind == SaveKind::branchKeepIds;
    const int marriages = std::min<int>(ind.marriageCount, kMaxMarriages);
    for (int m = 1; m <= marriages; ++m) {
        const int f = ind.spouseFamilies[static_cast<std::size_t>(m)];
        if (f == 0) continue;
        const std::int16_t written = numbers.family(f);
        if (written == 0 && (branch || request.kind == SaveKind::compacted)) continue;
        line("1 FAMS ", Ref('F', written == 0 ? f : written));
    }
    if (ind.parentFamily != 0) {
        const std::int16_t written = numbers.family(ind.parentFamily);
        if (branch) {
            if (written != 0 && request.branch->memberNumber[static_cast<std::size_t>(n)] != 1)
                line("1 FAMC ", Ref('F', written));
        } else if (written != 0 || request.kind == SaveKind::ordinary) {
            line("1 FAMC ", Ref('F', written == 0 ? ind.parentFamily : written));
        }
    }
}

void writeFamily(Lines &line, Database &db, int f, const Numbers &numbers,
                 const GedcomTextRequest &request) {
    Family &fam = db.family(f);
    if (!familyIsWritten(fam)) return;
    const std::int16_t number = numbers.family(f);
    if (number == 0) return;
    const bool renumbered = request.kind != SaveKind::ordinary;
    // A partner or child who is not in the file is not named in it.
    auto person = [&](const char *tag, int n) {
        if (n == 0) return;
        const std::int16_t written = numbers.individual(n);
        if (written == 0 && renumbered) return;
        line(tag, Ref('I', written == 0 ? n : written));
    };
    line("0 ", Ref('F', number), " FAM");
    person("1 HUSB ", fam.husband);
    person("1 WIFE ", fam.wife);
    for (int c = 1; c <= kMaxChildren; ++c) person("1 CHIL ", fam.children[static_cast<std::size_t>(c)]);

    if (rightTrimmed(fam.marriageDate.str()).empty() && trimmed(fam.familyNotes).empty() &&
        trimmed(fam.marriagePlace).empty() && trimmed(fam.marriageSource).empty())
        return;
    line("1 MARR");
    const std::string date = request.dateCheck("Marriage date ", fam.marriageDate, fam.familyNotes, "");
    if (!date.empty()) line("2 DATE ", date);
    if (!trimmed(fam.marriagePlace).empty()) line("2 PLAC ", trimmed(fam.marriagePlace));
    if (!trimmed(fam.marriageSource).empty()) line("2 SOUR ", trimmed(fam.marriageSource));
    if (!trimmed(fam.familyNotes).empty()) line("1 NOTE ", trimmed(fam.familyNotes));
    if (mentionsDivorce(fam.familyNotes)) line("1 DIV ");
}

} // namespace

DateCheck acceptingDateCheck() {
    // Answers every question about an unreadable date with "Accept anyway".
    struct AcceptingUi : DateCheckUi {
        DateCheckAnswer askDate(const DateQuestion &question) override {
            return {DateCheckChoice::accept, question.text};
        }
    };
    return [](const std::string &kind, FixedText<kDateWidth> &field, FreeText &notes,
              const std::string &name) {
        AcceptingUi ui;
        return checkDate(kind, field, notes, name, ui);
    };
}

bool isWrittenIndividual(const Individual &ind) {
    if (ind.isEmptyRecord()) return false;
    if (ind.inUse()) return true;
    return !ind.forenames.empty() || !ind.surname.empty() || ind.parentFamily != 0 ||
           ind.marriageCount != 0;
}

SaveNumbering compactedNumbering(const Database &db) {
    SaveNumbering numbering;
    numbering.individual.assign(static_cast<std::size_t>(db.lastIndividual) + 1, 0);
    numbering.family.assign(static_cast<std::size_t>(db.lastFamily) + 1, 0);
    std::int16_t next = 0;
    for (int n = 1; n <= db.lastIndividual && n <= db.individualCapacity(); ++n)
        if (db.individual(n).inUse() || isWrittenIndividual(db.individual(n)))
            numbering.individual[static_cast<std::size_t>(n)] = ++next;
    next = 0;
    for (int f = 1; f <= db.lastFamily && f <= db.familyCapacity(); ++f)
        if (familyIsWritten(db.family(f))) numbering.family[static_cast<std::size_t>(f)] = ++next;
    return numbering;
}

std::vector<std::string> noteLines(const Individual &ind) {
    std::vector<std::string> lines;
    forEachNoteLine(ind, [&lines](const char *tag, std::string_view piece) {
        lines.push_back(tag + std::string(piece));
    });
    return lines;
}

void writeGedcomText(Database &db, const GedcomTextRequest &request, TextSink &out) {
    Numbers numbers{db, request.kind, request.branch, {}};
    if (request.kind == SaveKind::compacted) numbers.compacted = compactedNumbering(db);

    Lines line(out);
    line("0 HEAD");
    line("1 SOUR KLF");
    line("2 VERS 4.00");
    line("2 NAME KINLOFT");
    line("3 ADDR ", kMakerAddress);
    line("1 DEST PAF");
    line("1 DATE ", request.date);
    // The character set is declared from what was written: a file with
    // accented letters is UTF-8, and says so once the whole text is out.
    const std::uint64_t charSet = out.size() + std::string_view("1 CHAR ").size();
    line("1 CHAR IBMPC");
    line("1 SUBM @SUBM@");
    line("1 FILE ", request.fileLine);
    line("1 GEDC");
    line("2 VERS 5");
    line("0 @SUBM@ SUBM");
    line("1 NAME ", request.header.name);
    line("1 ADDR ", request.header.address);
    line("2 PHON ", request.header.phone);

    const BranchSelection *branch = request.branch;
    const bool isBranch =
        request.kind == SaveKind::branchRenumbered || request.kind == SaveKind::branchKeepIds;
    for (int n : writeOrder(db.lastIndividual, request.kind, isBranch ? &branch->memberOrder : nullptr,
                            isBranch ? &branch->memberNumber : nullptr))
        if (n > 0 && n <= db.individualCapacity()) writeIndividual(line, db, n, numbers, request);
    for (int f : writeOrder(db.lastFamily, request.kind, isBranch ? &branch->familyOrder : nullptr,
                            isBranch ? &branch->familyNumberInBranch : nullptr))
        if (f > 0 && f <= db.familyCapacity()) writeFamily(line, db, f, numbers, request);
    line("0 TRLR");

    // "IBMPC" and "UTF-8" are of one length.
    if (!out.allAscii()) out.overwrite(charSet, "UTF-8");
}

std::string gedcomText(Database &db, const GedcomTextRequest &request) {
    StringSink out;
    out.text().reserve(static_cast<std::size_t>(db.lastIndividual) * 200 + 1024);
    writeGedcomText(db, request, out);
    return std::move(out.text());
}

ParameterListing parameterListingFor(const Database &db, SaveKind kind,
                                     const BranchSelection *branch) {
    ParameterListing listing;
    if (kind == SaveKind::ordinary) return listing;
    std::vector<std::int16_t> renumbering(static_cast<std::size_t>(db.lastIndividual) + 1, 0);
    std::vector<std::int16_t> byNewNumber;
    if (kind == SaveKind::compacted) {
        const SaveNumbering numbering = compactedNumbering(db);
        for (int n = 1; n <= db.lastIndividual; ++n) {
            const std::int16_t written = numbering.individual[static_cast<std::size_t>(n)];
            if (written == 0 || !isWrittenIndividual(db.individual(n))) continue;
            renumbering[static_cast<std::size_t>(n)] = written;
            listing.members.push_back(static_cast<std::int16_t>(n));
        }
    } else if (kind == SaveKind::branchRenumbered) {
        for (int position = 1; position <= branch->memberCount(); ++position) {
            const std::int16_t n = branch->memberOrder[static_cast<std::size_t>(position)];
            if (n <= 0 || n > db.lastIndividual) continue;
            renumbering[static_cast<std::size_t>(n)] = static_cast<std::int16_t>(position);
            listing.members.push_back(n);
        }
    } else {
        for (int n = 1; n <= db.lastIndividual; ++n) {
            if (!branch->isMember(n)) continue;
            renumbering[static_cast<std::size_t>(n)] = static_cast<std::int16_t>(n);
            listing.members.push_back(static_cast<std::int16_t>(n));
        }
    }
    listing.renumbering = std::move(renumbering);
    return listing;
}



std::optional<Failure> writeGedcomFile(Database &db, Options &options,
                                       const GedcomFileRequest &request) {
    // The parameter file goes beside the file the name leads to, where the
    // backup goes too.
    const std::string parameterPath = parameterFileNameForWriting(linkedFileName(request.path));
    // A family file never takes the name of its own parameter file, nor a
    // name that a save of another family file takes for its backup.
    if (isBackupFileName(request.path))
        return Failure{EINVAL, kBackupNameRefused, 0};
    if (equalsIgnoringAsciiCase(fileNameOf(parameterPath), fileNameOf(linkedFileName(request.path))) ||
        namesSameFile(parameterPath, request.path))
        return Failure{EINVAL, "the file " + request.path + " would be its own parameter file", 0};
    if (!request.backupPath.empty() && namesSameFile(request.backupPath, request.path))
        return Failure{EINVAL, "the file " + request.path + " would be its own backup", 0};

    // Both files are checked before anything is written, both written
    // before either replaces its old file, the family file first.
    FileTransaction files;
    if (auto failure = files.add(request.path, request.backupPath)) return failure;
    if (auto failure = files.add(parameterPath)) return failure;

    const bool isBranch =
        request.kind == SaveKind::branchRenumbered || request.kind == SaveKind::branchKeepIds;
    GedcomTextRequest textRequest;
    textRequest.kind = request.kind;
    textRequest.branch = request.branch;
    // A branch file names the whole path it was written to.
    const std::string chosenName = isBranch ? request.path : fileNameOf(request.path);
    textRequest.fileLine = withLastThreeReplaced(chosenName, "GED");
    textRequest.date = request.today.empty() ? todayMediumDate() : request.today;
    textRequest.header = request.header;
    textRequest.dateCheck = request.dateCheck ? request.dateCheck : acceptingDateCheck();

    if (auto failure = files.write(0, [&](TextSink &out) { writeGedcomText(db, textRequest, out); }))
        return failure;
    // The parameter file names the family file it belongs with, so that an
    // open can tell a family file saved without it.
    const std::optional<FileDigest> written = files.writtenDigest(0);
    options.setText(slot::familyFileDigest, written ? digestText(*written) : std::string());
    const ParameterListing listing = parameterListingFor(db, request.kind, request.branch);
    if (auto failure = files.write(
            1, [&](TextSink &out) { out.write(parameterFileText(db, options, listing)); }))
        return failure;
    if (auto failure = files.commit()) return failure;

    db.fileUpdatedDate = textRequest.date;
    db.originatorName = request.header.name;
    db.originatorAddress = request.header.address;
    db.originatorPhone = request.header.phone;
    return std::nullopt;
}

} // namespace kinloft
