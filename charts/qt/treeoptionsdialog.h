#pragma once
// The tree definition dialog (Form14): a thin view over a TreeOptionsForm.
// Every control forwards its event to the form and shows the form's state
// afterwards; O.K. closes the dialog only when the form confirms.

#include "charts/treeoptionsform.h"
#include "core/userport.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollBar;

namespace kinloft {

class TreeOptionsDialog : public QDialog {
    Q_OBJECT
public:
    // `ui` shows the messages of a refused O.K.
    TreeOptionsDialog(TreeOptionsForm &form, Prompter &ui, QWidget *parent = nullptr);

    // The form's state onto the controls.
    void showForm();

protected:
    bool event(QEvent *event) override;

private:
    void ok();

    TreeOptionsForm &m_form;
    Prompter &m_ui;
    QLineEdit *m_generations;
    QLineEdit *m_ancestryGenerations;
    QLineEdit *m_ownSymbol;
    std::array<QCheckBox *, kTreeOptionChecks + 1> m_checks{};
    std::array<QRadioButton *, 6> m_symbols{};
    QScrollBar *m_height;
    QScrollBar *m_width;
    QLabel *m_generationsEstimate;
    QLabel *m_namesEstimate;
};

} // namespace kinloft
