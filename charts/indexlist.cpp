/*
 * Prints the index list through PrintedList: a heading naming the file, then one row per number
 * with number, name, birth date and death date at fixed tab columns. The result is whatever
 * PrintedList's finish returns.
 */
#include "charts/indexlist.h"

#include "charts/printedlist.h"

namespace kinloft {

namespace {

// Where the columns stand, counted from the left margin.
constexpr double kNameTab = 16;
// Each tab is the previous one plus a column width: name at 16, born at 52, died at 70.
constexpr double kBornTab = 16 + 36;
constexpr double kDiedTab = 16 + 36 + 18;

} // namespace

std::optional<Failure> printIndexListPages(PageSurface &surface, Database &db,
                                           const Options &options,
                                           const std::vector<std::int16_t> &numbers,
                                           const FrameTexts &texts,
                                           const std::function<void()> &yield) {
    PrintedList list(surface, options, texts,
                     {{"id no.", 0}, {"Name", kNameTab}, {"Born", kBornTab}, {"Died", kDiedTab}});
    PageSurface &s = surface;
    list.start("Index listing for file " + texts.currentFileName);
    for (const std::int16_t n : numbers) {
        // Stops at the first surface failure, though finish() still runs.
        if (s.failure()) break;
        if (yield) yield();
        // The yield and page check run before the number is checked, so a skipped number still
        // gives the window its turn.
        list.pageCheck();
        s.setCurrentX(list.left());
        // Numbers outside 1..lastIndividual, or with no slot, are skipped; so are people that
        // listNameQualifies rejects.
        if (n < 1 || n > db.lastIndividual || !db.hasIndividualSlot(n)) continue;
        Individual &ind = db.individual(n);
        if (!listNameQualifies(ind)) continue;
        s.printText(" " + std::to_string(n));
        list.tab(kNameTab);
        s.printText(listName(ind));
        list.tab(kBornTab);
        s.printText(printedDate(ind.birthDate));
        list.tab(kDiedTab);
        s.printLine(printedDate(ind.deathDate));
    }
    return list.finish();
}

} // namespace kinloft
