/*
 * Builds the address list in three forms that share one qualification test: lines for the
 * on-screen list, the lines of a text file, and columns on paper. The on-screen lines and the
 * printout both walk the caller's numbers in the order given, and both pass over numbers that name
 * no individual and people who do not qualify. The text export does not rebuild the list: it
 * writes the lines handed to it in the request, with a heading above them and a trailer below,
 * through `saveTextLines`. The printout uses `PrintedList` for its heading, page breaks and the
 * column stops set by the constants below.
 */
#include "charts/addresslist.h"

#include "charts/charttexts.h"
#include "charts/listtexts.h"
#include "charts/printedlist.h"
#include "core/mediumdate.h"
#include "core/text.h"

namespace kinloft {

namespace {

// The range test comes first, so `hasIndividualSlot` is only asked about numbers from 1 to
// `lastIndividual`.
bool isIndividual(const Database &db, std::int16_t n) {
    return n >= 1 && n <= db.lastIndividual && db.hasIndividualSlot(n);
}

// Where the columns of the printout stand, counted from the left margin.
constexpr double kNameTab = 13;
constexpr double kAddressTab = 37;
constexpr double kPhoneTab = 70;

} // namespace

// Address and phone are joined before trimming and counting, so a person qualifies on either one
// or on both together. For example, address "12" and phone "34" give "1234", which is 4 characters
// and passes, although neither part would pass alone.
bool qualifiesForAddressList(const Individual &ind) {
    const std::string contact = ind.address.str() + ind.phone.str();
    return listNameQualifies(ind) && characterCount(trimmed(contact)) > 3;
}

// Each piece that `textLines` returns is joined to the next with ", ". For example, "1 High St"
// and "Leeds" on two lines become "1 High St, Leeds".
std::string oneLineListText(std::string_view text) {
    std::string out;
    const std::vector<std::string_view> lines = textLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out += ", ";
        out += lines[i];
    }
    return out;
}

std::vector<std::string> addressListLines(const Database &db,
                                          const std::vector<std::int16_t> &numbers) {
    std::vector<std::string> lines;
    for (const std::int16_t n : numbers) {
        if (!isIndividual(db, n)) continue;
        const Individual &ind = db.individual(n);
        if (!qualifiesForAddressList(ind)) continue;
        std::string name = listName(ind) + " [" + std::to_string(n) + "]";
        // The phone has its own test: a person can qualify on the address alone and still get no
        // phone part. With a phone it reads like "<name> [7]   Phone 555 1234".
        if (characterCount(trimmed(ind.phone.view())) >= 3)
            name += "   Phone " + oneLineListText(ind.phone.view());
        lines.push_back(std::move(name));
        // Every qualifying person gives exactly two lines, and the second is written even when the
        // address is empty.
        lines.push_back("     " + oneLineListText(ind.address.view()));
    }
    return lines;
}

std::vector<std::string> addressTextFileLines(const std::vector<std::string> &listLines,
                                              const std::string &currentFileName,
                                              const std::string &fileUpdatedDate,
                                              const std::string &chosenPath,
                                              const std::string &today) {
    std::vector<std::string> lines;
    // Four extra lines make room for the heading, the empty line and the two trailer lines.
    lines.reserve(listLines.size() + 4);
    lines.push_back("Address listing for file " + currentFileName);
    lines.insert(lines.end(), listLines.begin(), listLines.end());
    lines.emplace_back();
    lines.push_back("List produced from File " + currentFileName + " updated " + fileUpdatedDate);
    lines.push_back("This text file, " + chosenPath + ", saved on " + today + kProgramSignature);
    return lines;
}

TextExportOutcome saveAddressListAsText(const Database &db, SessionUi &ui,
                                        const AddressExportRequest &request) {
    // The banner is shown before `saveTextLines` opens any dialog.
    if (request.showBanner) request.showBanner(kBannerAddressTextExport);
    return saveTextLines(
        ui, kAddressTextFileName,
        [&](const std::string &path) {
            // The date is worked out only once a path has been chosen; an empty `request.today`
            // means the current date.
            const std::string today =
                request.today.empty() ? todayMediumDate() : request.today;
            return addressTextFileLines(request.listLines, request.currentFileName,
                                        db.fileUpdatedDate, path, today);
        },
        listSavingFailedMessage);
}

std::optional<Failure> printAddressListPages(PageSurface &surface, const Database &db,
                                             const Options &options,
                                             const std::vector<std::int16_t> &numbers,
                                             const FrameTexts &texts,
                                             const std::function<void()> &yield) {
    PrintedList list(
        surface, options, texts,
        {{"id no.", 0}, {"Name", kNameTab}, {"Address", kAddressTab}, {"Phone", kPhoneTab}});
    PageSurface &s = surface;
    list.start("Address listing for file " + texts.currentFileName);
    for (const std::int16_t n : numbers) {
        // Rows stop at the first surface failure, and `finish` still closes the list.
        if (s.failure()) break;
        if (yield) yield();
        // The yield and the page check run for every number, including numbers that are skipped
        // afterwards.
        list.pageCheck();
        s.setCurrentX(list.left());
        if (!isIndividual(db, n)) continue;
        const Individual &ind = db.individual(n);
        if (!qualifiesForAddressList(ind)) continue;
        s.printText(" " + std::to_string(n));
        list.tab(kNameTab);
        s.printText(listName(ind));
        // The address keeps to its column, its lines one under another;
        // the phone follows its last line.
        list.tab(kAddressTab);
        const double addressX = s.currentX();
        // The address stops one average character short of the phone column. For example, if the
        // address starts at 300, the phone column is at 500 and a character is 8 wide, the address
        // wraps at 492. If the name pushed the address start past that point, the address may run
        // to the frame's right text edge instead.
        const double phoneX = tabColumnX(s, list.left() + kPhoneTab);
        const double room = phoneX - averageCharacterWidth(s);
        const double rightEdge = room > addressX ? room : list.frame().textRightEdge();
        // The callback gives `printFlowing` a page check, so a long address can carry on onto a
        // new page.
        printFlowing(
            s, trimmed(ind.address.view()), addressX, rightEdge, [&list] { list.pageCheck(); },
            false);
        // A phone number is broken only where the paper ends: it may reach
        // into the right margin.
        list.tab(kPhoneTab);
        printFlowing(
            s, trimmed(ind.phone.view()), s.currentX(), s.pageWidth(),
            [&list] { list.pageCheck(); }, true);
    }
    return list.finish();
}

} // namespace kinloft
