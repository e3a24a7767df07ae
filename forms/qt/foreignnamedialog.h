#pragma once
// The Religious/Foreign Name Option dialog (Form15): a thin view over a
// ForeignNameForm. Every control forwards its event to the form and shows
// the form's state afterwards; OK closes the dialog when the form's O.K.
// says so.

#include "core/userport.h"
#include "forms/foreignname.h"

#include <QDialog>

#include <array>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QRadioButton;

namespace kinloft {

class ForeignNameDialog : public QDialog {
    Q_OBJECT
public:
    // `ui` shows the messages and the busy pointer.
    ForeignNameDialog(ForeignNameForm &form, Prompter &prompter, WorkIndicator &busy,
                      QWidget *parent = nullptr);

    // The form's state onto the controls.
    void showForm();

private:
    void ok();

    ForeignNameForm &m_form;
    Prompter &m_prompter;
    WorkIndicator &m_busy;
    std::array<QRadioButton *, 4> m_options{};
    QLabel *m_printerFont;         // Label6
    QLabel *m_currentFont;         // Label4
    QLabel *m_changeLabel;         // Label7
    QComboBox *m_fonts;            // Combo1
    QLabel *m_sample;              // Label3
    QMenu *m_help = nullptr;       // mnuhebhelp
};

} // namespace kinloft
