#pragma once
// The page setup dialog (Form5): a thin view over a PageSetupForm. Every
// control forwards its event to the form and shows the form's state
// afterwards; O.K. closes the dialog only when the form confirms, and the
// Printer Setup button closes it for the printer setup to follow.

#include "charts/pagesetupform.h"
#include "core/userport.h"

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace kinloft {

class PageSetupDialog : public QDialog {
    Q_OBJECT
public:
    // Fills the form's font list with the installed fonts; `ui` shows the
    // dialog's messages.
    PageSetupDialog(PageSetupForm &form, Prompter &ui, QWidget *parent = nullptr);

    // How the dialog was closed.
    PageSetupEnd end() const { return m_end; }
    // The form's state onto the controls.
    void showForm();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ok();

    PageSetupForm &m_form;
    Prompter &m_ui;
    PageSetupEnd m_end = PageSetupEnd::cancel;
    std::array<QLineEdit *, 4> m_margins{};
    QLineEdit *m_titleSize;
    QLineEdit *m_mainSize;
    QListWidget *m_fonts;
    QLabel *m_currentFont;
    QLabel *m_titleSample;
    QLabel *m_mainSample;
    QLabel *m_estimate;
    QRadioButton *m_allBlack;
    QRadioButton *m_colours;
    std::array<QLabel *, 3> m_rowLabels{};
    std::array<std::array<QLabel *, 7>, 3> m_squares{};
    QPushButton *m_ok;
};

} // namespace kinloft
