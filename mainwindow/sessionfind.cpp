// Find person: the name index kept beside the data, the people a text
// finds, and the pick of a found person, which goes where a click on that
// person's name in a background list goes.

#include "mainwindow/session.h"

#include "mainwindow/backgroundlists.h"

#include <algorithm>
#include <new>

namespace kinloft {

void Session::openFind() {
    if (!view.fileInMemory || printing()) return;
    // Ready before the first letter is typed.
    buildNameIndex();
    ++view.findRequests;
}

FindResult Session::findPeople(const std::string &text) {
    if (!view.fileInMemory) return {};
    buildNameIndex();
    if (!m_names.built()) return {};
    try {
        return m_names.find(db, text);
    } catch (const std::bad_alloc &) {
        m_names.clear();
        return {};
    }
}

void Session::buildNameIndex() {
    if (m_names.built()) return;
    try {
        m_names.build(db);
    } catch (const std::bad_alloc &) {
        // Built again at the next find.
        m_names.clear();
    }
}

void Session::nameChanged(std::int16_t n) {
    try {
        m_names.update(db, n);
    } catch (const std::bad_alloc &) {
        m_names.clear();
    }
}

std::optional<PopupMenu> Session::pickFound(std::int16_t n) {
    if (!view.fileInMemory || printing() || n < 1 || n > db.lastIndividual ||
        !db.hasIndividualSlot(n))
        return std::nullopt;
    // The person's line in a background list, the one on show first: the
    // pick is a click on it.
    const auto lineIn = [n](const std::vector<std::string> &lines, auto number) {
        const auto at = std::find_if(lines.begin(), lines.end(), [&](const std::string &line) {
            return number(line) == n;
        });
        return at == lines.end() ? -1 : static_cast<int>(at - lines.begin());
    };
    const int alphabetic = lineIn(view.list3Lines, numberFromAlphabeticLine);
    const int idOrder = lineIn(view.list2Lines, numberFromIdOrderLine);
    if (alphabetic >= 0 && (view.list3Visible || idOrder < 0)) return clickListLine(3, alphabetic);
    if (idOrder >= 0) return clickListLine(2, idOrder);
    // Outside the range the lists show: the same steps for the person alone.
    currentIndividual = n;
    if (pendingAction != actionNone) {
        dispatch();
        return std::nullopt;
    }
    popupSource = popupFoundLine;
    popupLineIndex = -1;
    popupLineText = alphabeticLine(db, n);
    return popupFor(n);
}

} // namespace kinloft
