#pragma once
// The session's user port with real Qt dialogs: message and input boxes,
// file dialogs, the header form, the date check dialog, the range dialogs
// of the background lists, the busy pointer and yielding to the event loop.

#include "core/userport.h"

#include <QElapsedTimer>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QMessageBox;

namespace kinloft {

class ConnectionWindow;

// A filter in the "name|patterns|name|patterns" form as a QFileDialog
// filter ("name (patterns);;..."). Patterns are separated by ";" in the
// source and by blanks in Qt; "*.*" becomes "*" so that files without an
// extension match too. A name that already ends in a bracketed pattern
// list has it replaced by the converted one.
QString qtFileFilter(const std::string &filter);

class QtSessionUi : public SessionUi {
public:
    QtSessionUi() = default;
    ~QtSessionUi() override;

    // The window the dialogs are centred over (a message box goes over the
    // active form when there is one).
    void setParentWidget(QWidget *parent) { m_parent = parent; }
    // The data-entry windows the forms are shown in.
    void setForms(FormsUi *forms) { m_forms = forms; }
    // Brings the window up to date with the command in progress; called
    // before every dialog and every yield, so that a banner set half-way
    // through a command is on screen while the user is asked or waits.
    void setRefresh(std::function<void()> refresh) { m_refresh = std::move(refresh); }
    // Runs the window's printer setup (the Printer Setup button of the
    // page setup dialog).
    void setPrinterSetup(std::function<void()> printerSetup) {
        m_printerSetup = std::move(printerSetup);
    }
    // Where a click on a line of the connection window goes: the line and
    // the place for a pop-up menu.
    void setConnectionClick(std::function<void(int, const QPoint &)> click) {
        m_connectionClick = std::move(click);
    }

    Answer ask(const Question &question) override;
    void tell(const Message &message) override;
    std::optional<std::string> inputBox(const std::string &prompt, const std::string &title,
                                        const std::string &defaultAnswer) override;
    std::optional<std::string> openFileDialog(const std::string &filter) override;
    std::optional<std::string> saveFileDialog(const std::string &filter,
                                              const std::string &proposedName) override;
    HeaderTexts headerForm(const HeaderTexts &current) override;
    DateCheckAnswer askDate(const DateQuestion &question) override;
    std::string chooseListRange(RangeForm form, const std::string &current,
                                const std::array<bool, 7> &enabled) override;
    bool treeOptionsDialog(TreeOptionsForm &form) override;
    PageSetupEnd pageSetupDialog(PageSetupForm &form) override;
    bool foreignNameDialog(ForeignNameForm &form) override;
    void printerSetupDialog() override;
    bool previewPrintout(PageSurface &printer) override;
    void setBusy(bool busy) override;
    void yieldToUi() override;
    void showForm(FormWindow window, FormPlacement placement) override;
    void refreshForm(FormWindow window) override;
    void hideForm(FormWindow window) override;
    bool tellWithChoice(const Message &message, const std::string &choice) override;
    // The box stays open when its save button is pressed (true): the
    // caller saves and asks again, and the same box, still showing, waits
    // for its next button. O.K. closes it (false).
    bool tellWithDetails(const Message &message, const std::string &details,
                         const std::string &saveCaption) override;
    void showConnection(const ConnectionView &view) override;
    void closeConnection() override;
    // The connection window, once shown.
    ConnectionWindow *connectionWindow() const;

    bool busy() const { return m_busy; }
    void refresh();

private:
    QWidget *dialogParent() const;

    QPointer<QWidget> m_parent;
    FormsUi *m_forms = nullptr;
    std::function<void()> m_refresh;
    // When the window was last drawn by a yield.
    QElapsedTimer m_lastYieldRefresh;
    std::function<void()> m_printerSetup;
    std::function<void(int, const QPoint &)> m_connectionClick;
    QPointer<ConnectionWindow> m_connection;
    // The details box left open by its save button.
    QPointer<QMessageBox> m_detailsBox;
    bool m_busy = false;
};

} // namespace kinloft
