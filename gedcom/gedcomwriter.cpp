#include "gedcom/gedcomwriter.h"

#include "core/files.h"
#include "core/mediumdate.h"
#include "core/text.h"
#include "gedcom/datecheck.h"

#include <cstdio>
#include <string_view>

namespace kinloft {

namespace {

constexpr std::size_t kNotePieceLength = 69;

void line(std::string &out, std::string_view text) {
    out += text;
    out += "\r\n";
}

std::string at(char kind, int number) { return "@" + std::string(1, kind) + std::to_string(number) + "@"; }

bool isAscii(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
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

void writeIndividual(std::string &out, Database &db, int n, const Numbers &numbers,
                     const GedcomTextRequest &request) {
    Individual &ind = db.individual(n);
    if (!isWrittenIndividual(ind)) return;
    const std::string name = gedcomName(ind);
    const std::int16_t number = numbers.individual(n);
    if (number == 0) return;

    line(out, "0 " + at('I', number) + " INDI");
    line(out, "1 NAME " + std::string(rightTrimmed(name)));
    if (!trimmed(ind.alias).empty()) line(out, "1 ALIA " + std::string(trimmed(ind.alias)));
    if (!trimmed(ind.foreignName).empty())
        line(out, "1 NAMR " + std::string(trimmed(ind.foreignName)));
    // A sex the file left unknown is written as such, so the person survives.
    line(out, std::string("1 SEX ") + (ind.inUse() ? ind.sex : 'U'));
    if (!rightTrimmed(ind.occupation).empty())
        line(out, "1 OCCU " + std::string(rightTrimmed(ind.occupation)));
    if (!rightTrimmed(ind.address).empty())
        line(out, "1 ADDR " + std::string(rightTrimmed(ind.address)));
    if (!rightTrimmed(ind.phone).empty()) line(out, "2 PHON " + std::string(rightTrimmed(ind.phone)));

    const std::string birth = request.dateCheck("Birth date ", ind.birthDate, ind.treeNote, name);
    const std::string death = request.dateCheck("Death date ", ind.deathDate, ind.treeNote, name);

    // An event with only a source is written too, so the source is kept.
    auto event = [&](const char *tag, const std::string &date, const std::string &place,
                     const std::string &source) {
        if (date.empty() && rightTrimmed(place).empty() && trimmed(source).empty()) return;
        line(out, tag);
        if (!date.empty()) line(out, "2 DATE " + date);
        if (!rightTrimmed(place).empty()) line(out, "2 PLAC " + std::string(rightTrimmed(place)));
        if (!trimmed(source).empty()) line(out, "2 SOUR " + std::string(trimmed(source)));
    };
    event("1 BIRT", birth, ind.birthPlace, ind.birthSource);
    event("1 DEAT", death, ind.deathPlace, ind.deathSource);
    if (!rightTrimmed(ind.burialPlace).empty()) {
        line(out, "1 BURI ");
        line(out, "2 PLAC " + std::string(rightTrimmed(ind.burialPlace)));
    }
    for (const std::string &noteLine : noteLines(ind)) line(out, noteLine);

    const bool branch =
        request.kind == SaveKind::branchRenumbered || request.kind == SaveKind::branchKeepIds;
    const int marriages = std::min<int>(ind.marriageCount, kMaxMarriages);
    for (int m = 1; m <= marriages; ++m) {
        const int f = ind.spouseFamilies[static_cast<std::size_t>(m)];
        if (f == 0) continue;
        const std::int16_t written = numbers.family(f);
        if (written == 0 && (branch || request.kind == SaveKind::compacted)) continue;
        line(out, "1 FAMS " + at('F', written == 0 ? f : written));
    }
    if (ind.parentFamily != 0) {
        const std::int16_t written = numbers.family(ind.parentFamily);
        if (branch) {
            if (written != 0 && request.branch->memberNumber[static_cast<std::size_t>(n)] != 1)
                line(out, "1 FAMC " + at('F', written));
        } else if (written != 0 || request.kind == SaveKind::ordinary) {
            line(out, "1 FAMC " + at('F', written == 0 ? ind.parentFamily : written));
        }
    }
}

void writeFamily(std::string &out, Database &db, int f, const Numbers &numbers,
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
        line(out, std::string(tag) + at('I', written == 0 ? n : written));
    };
    line(out, "0 " + at('F', number) + " FAM");
    person("1 HUSB ", fam.husband);
    person("1 WIFE ", fam.wife);
    for (int c = 1; c <= kMaxChildren; ++c) person("1 CHIL ", fam.children[static_cast<std::size_t>(c)]);

    if (rightTrimmed(fam.marriageDate.str()).empty() && trimmed(fam.familyNotes).empty() &&
        trimmed(fam.marriagePlace).empty() && trimmed(fam.marriageSource).empty())
        return;
    line(out, "1 MARR");
    const std::string date = request.dateCheck("Marriage date ", fam.marriageDate, fam.familyNotes, "");
    if (!date.empty()) line(out, "2 DATE " + date);
    if (!trimmed(fam.marriagePlace).empty())
        line(out, "2 PLAC " + std::string(trimmed(fam.marriagePlace)));
    if (!trimmed(fam.marriageSource).empty())
        line(out, "2 SOUR " + std::string(trimmed(fam.marriageSource)));
    if (!trimmed(fam.familyNotes).empty()) line(out, "1 NOTE " + std::string(trimmed(fam.familyNotes)));
    if (upperAscii(fam.familyNotes).find("DIV") != std::string::npos) line(out, "1 DIV ");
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
    std::string text;
    const std::string_view tree = trimmed(ind.treeNote);
    const std::string_view hidden = trimmed(ind.hiddenNote);
    if (!tree.empty()) {
        text += tree;
        text += '/';
    }
    text += hidden;
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    if (characterCount(text) <= kNotePieceLength) {
        lines.push_back("1 NOTE " + std::string(trimmed(text)));
        return lines;
    }
    std::string_view rest = text;
    // Cuts the next piece: before the last blank among the first 70
    // characters, or hard at 69 characters when the only blank there is the
    // one the text starts with.
    auto cut = [&rest]() {
        const std::string_view window = leftCharacters(rest, kNotePieceLength + 1);
        const std::size_t blank = window.find_last_of(' ');
        std::size_t at = blank;
        if (blank == std::string_view::npos || blank == 0)
            at = leftCharacters(rest, kNotePieceLength).size();
        std::string piece(rest.substr(0, at));
        rest.remove_prefix(at);
        return piece;
    };
    lines.push_back("1 NOTE " + cut());
    while (characterCount(rest) > kNotePieceLength) lines.push_back("2 CONT " + cut());
    lines.push_back("2 CONT " + std::string(rightTrimmed(rest)));
    return lines;
}

std::string gedcomText(Database &db, const GedcomTextRequest &request) {
    Numbers numbers{db, request.kind, request.branch, {}};
    if (request.kind == SaveKind::compacted) numbers.compacted = compactedNumbering(db);

    std::string out;
    out.reserve(static_cast<std::size_t>(db.lastIndividual) * 200 + 1024);
    line(out, "0 HEAD");
    line(out, "1 SOUR KLF");
    line(out, "2 VERS 4.00");
    line(out, "2 NAME KINLOFT");
    line(out, std::string("3 ADDR ") + kMakerAddress);
    line(out, "1 DEST PAF");
    line(out, "1 DATE " + request.date);
    const std::size_t charLine = out.size();
    line(out, "1 SUBM @SUBM@");
    line(out, "1 FILE " + request.fileLine);
    line(out, "1 GEDC");
    line(out, "2 VERS 5");
    line(out, "0 @SUBM@ SUBM");
    line(out, "1 NAME " + request.header.name);
    line(out, "1 ADDR " + request.header.address);
    line(out, "2 PHON " + request.header.phone);

    const BranchSelection *branch = request.branch;
    const bool isBranch =
        request.kind == SaveKind::branchRenumbered || request.kind == SaveKind::branchKeepIds;
    for (int n : writeOrder(db.lastIndividual, request.kind, isBranch ? &branch->memberOrder : nullptr,
                            isBranch ? &branch->memberNumber : nullptr))
        if (n > 0 && n <= db.individualCapacity()) writeIndividual(out, db, n, numbers, request);
    for (int f : writeOrder(db.lastFamily, request.kind, isBranch ? &branch->familyOrder : nullptr,
                            isBranch ? &branch->familyNumberInBranch : nullptr))
        if (f > 0 && f <= db.familyCapacity()) writeFamily(out, db, f, numbers, request);
    line(out, "0 TRLR");

    // The character set is declared from what was written: a file with
    // accented letters is UTF-8, and says so.
    const std::string charDeclaration = isAscii(out) ? "1 CHAR IBMPC\r\n" : "1 CHAR UTF-8\r\n";
    out.insert(charLine, charDeclaration);
    return out;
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

    const std::string text = gedcomText(db, textRequest);
    db.fileUpdatedDate = textRequest.date;
    db.originatorName = request.header.name;
    db.originatorAddress = request.header.address;
    db.originatorPhone = request.header.phone;

    std::optional<Failure> failure = writeParameterFile(
        request.path, db, options, parameterListingFor(db, request.kind, request.branch));
    if (!failure) failure = replaceFileSafely(request.path, text, request.backupPath);
    return failure;
}

} // namespace kinloft
