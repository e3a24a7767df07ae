// The check of the whole family file: Actions > "Verify family file ...",
// the window's Refresh, its lines picked through the name selection, the
// marks "checked, it is right" and the thresholds, kept beside the file.

#include "mainwindow/session.h"

#include "core/files.h"
#include "mainwindow/sessionguards.h"
#include "verify/daterange.h"

#include <algorithm>
#include <new>

namespace kinloft {

// Runs the check with the kept settings and a nonzero verifyToday in place of today's date. It
// drops the findings already marked, then fills the view with what is left and the count of marks
// still kept.
void Session::verifyFamilyFile() {
    if (!view.fileInMemory || printing()) return;
    std::vector<Finding> found;
    {
        // The braces end the busy cursor as soon as the check is over. On bad_alloc only the
        // banner changes, and the window keeps whatever it showed before.
        BusyCursor busy(m_ui, true);
        try {
            found = verifyDatabase(db, m_verifyKeep.settings, verifyToday ? verifyToday : today());
        } catch (const std::bad_alloc &) {
            view.actionBanner = processCancelledBanner(memoryExhausted());
            return;
        }
    }
    // withoutMarked may remove marks from m_verifyKeep, so the size is taken first; a change is
    // what makes the kept file be written again.
    const std::size_t marksBefore = m_verifyKeep.marks.size();
    const std::vector<Finding> shown = withoutMarked(found, m_verifyKeep.marks);
    // Marks whose facts changed are gone; the file beside the data follows.
    if (m_verifyKeep.marks.size() != marksBefore) keepVerifyFile();
    view.verify.visible = true;
    view.verify.caption = std::string(kVerifyCaption) + " - " + currentFileName;
    fillVerifyView(view.verify, db, shown, m_verifyKeep.settings, m_verifyKeep.marks.size());
}

// Null when the window is hidden or either index is out of range; the other line handlers rely on
// this as their only bounds check.
const VerifyItem *Session::verifyItem(int group, int item) const {
    const auto &groups = view.verify.groups;
    if (!view.verify.visible || group < 0 || static_cast<std::size_t>(group) >= groups.size())
        return nullptr;
    const auto &items = groups[static_cast<std::size_t>(group)].items;
    if (item < 0 || static_cast<std::size_t>(item) >= items.size()) return nullptr;
    return &items[static_cast<std::size_t>(item)];
}

// Returns 0 for "nobody": an index out of range, or a number outside 1..lastIndividual, such as a
// finding naming someone since removed.
std::int16_t Session::verifyPerson(int group, int item, int person) const {
    const VerifyItem *line = verifyItem(group, item);
    if (!line || person < 0 || static_cast<std::size_t>(person) >= line->finding.people.size())
        return 0;
    const std::int16_t n = line->finding.people[static_cast<std::size_t>(person)];
    return n >= 1 && n <= db.lastIndividual ? n : 0;
}

// With a command waiting, the click only names its subject and dispatch runs the command;
// otherwise the pop-up menu opens for that person.
std::optional<PopupMenu> Session::clickVerifyLine(int group, int item, int person) {
    if (!view.fileInMemory || printing()) return std::nullopt;
    const std::int16_t n = verifyPerson(group, item, person);
    if (n == 0) return std::nullopt;
    currentIndividual = n;
    if (pendingAction != actionNone) {
        dispatch();
        return std::nullopt;
    }
    popupSource = popupVerifyLine;
    popupLineIndex = -1;
    popupLineText = verifyPersonName(db, n);
    return popupFor(n);
}

// Unlike the click, this opens the details even while printing.
void Session::openVerifyLine(int group, int item, int person) {
    if (!view.fileInMemory) return;
    const std::int16_t n = verifyPerson(group, item, person);
    if (n == 0) return;
    currentIndividual = n;
    showIndividualDetails(n);
}

// Marks are keyed by markKey, so marking the same finding twice overwrites its text. Re-running
// the check makes the marked line drop out of the view.
void Session::markVerifyLine(int group, int item) {
    const VerifyItem *line = verifyItem(group, item);
    if (!line || printing()) return;
    m_verifyKeep.marks[markKey(line->finding)] = line->finding.text;
    keepVerifyFile();
    verifyFamilyFile();
}

void Session::showMarkedAgain() {
    if (m_verifyKeep.marks.empty() || printing()) return;
    m_verifyKeep.marks.clear();
    keepVerifyFile();
    if (view.verify.visible) verifyFamilyFile();
}

// Equal settings change nothing and write nothing; the check runs again only if its window is
// open.
void Session::setVerifySettings(const VerifySettings &settings) {
    if (settings == m_verifyKeep.settings) return;
    m_verifyKeep.settings = settings;
    keepVerifyFile();
    if (view.verify.visible) verifyFamilyFile();
}

// The view starts over, but its revision still goes up by one so the window notices the change; a
// view already closed and empty is left alone.
void Session::closeVerify() {
    if (!view.verify.visible && view.verify.groups.empty()) return;
    const unsigned revision = view.verify.revision + 1;
    view.verify = VerifyView{};
    view.verify.revision = revision;
}

namespace {

// Beside the family file; none when that name is the family file's own.
std::string verifyPathFor(const std::string &familyPath) {
    // An empty result means no kept file at all, which keepVerifyFile treats as "not yet saved".
    const std::string path = verifyFileName(familyPath);
    return path == familyPath || namesSameFile(path, familyPath) ? std::string() : path;
}

} // namespace

void Session::verifyFileOpened(const std::string &familyPath) {
    m_verifyPath = verifyPathFor(familyPath);
    m_verifyKeep = m_verifyPath.empty() ? VerifyKeep{} : readVerifyFile(m_verifyPath);
}

// The kept file follows the new name and is written there, so marks made before the first save
// reach the disk now.
void Session::verifyFileSaved(const std::string &familyPath, bool renumbered) {
    m_verifyPath = verifyPathFor(familyPath);
    // New numbers: the marks named the people by the old ones.
    if (renumbered) m_verifyKeep.marks.clear();
    keepVerifyFile();
}

void Session::keepVerifyFile() {
    // Data not yet saved under a name keep their marks until they are.
    if (m_verifyPath.empty()) return;
    // A failed write is only reported; the marks and settings stay in memory.
    if (const std::optional<Failure> failure = writeVerifyFile(m_verifyPath, m_verifyKeep))
        m_ui.tell({kVerifyKeepFailedTitle,
                   std::string(kVerifyKeepFailedText) + failure->description,
                   MessageIcon::warning});
}

} // namespace kinloft
