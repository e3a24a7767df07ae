#pragma once
// What every command of the session shares: guards that restore the pointer
// and the pending action however a command ends.

#include "core/database.h"
#include "core/userport.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

namespace kinloft {

// Shows the busy cursor (when asked) and restores the normal cursor however
// the command ends.
class BusyCursor {
public:
    BusyCursor(WorkIndicator &ui, bool busyNow) : m_ui(ui) {
        if (busyNow) m_ui.setBusy(true);
    }
    ~BusyCursor() { m_ui.setBusy(false); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;

private:
    WorkIndicator &m_ui;
};

// Sets pendingAction back to none however the command ends (nothing when
// given no pointer).
class EndPendingAction {
public:
    explicit EndPendingAction(std::int16_t *pending) : m_pending(pending) {}
    ~EndPendingAction() {
        if (m_pending) *m_pending = 0;
    }
    EndPendingAction(const EndPendingAction &) = delete;
    EndPendingAction &operator=(const EndPendingAction &) = delete;

private:
    std::int16_t *m_pending;
};

// Whether `n` names an individual of the file: the subject a chart can have.
inline bool validSubject(const Database &db, std::int16_t n) {
    return n >= 1 && n <= db.lastIndividual && db.hasIndividualSlot(n);
}

// The platform's description of running out of memory.
inline std::string memoryExhausted() {
    return std::strerror(ENOMEM);
}

} // namespace kinloft
