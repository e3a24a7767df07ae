#pragma once
// The Individual Form (Form3) on screen: it shows the engine's form state
// and gives back what its boxes, sex options and marriage list hold.

#include "forms/qt/formwindow.h"

class QButtonGroup;
class QGridLayout;
class QKeyEvent;
class QGroupBox;
class QMenuBar;
class QPushButton;
class QRadioButton;

namespace kinloft {

class IndividualFormWindow : public FormWindowBase {
    Q_OBJECT
public:
    explicit IndividualFormWindow(QWidget *parent = nullptr);

    void load(const IndividualForm &form);
    void save(IndividualForm &form) const;

    // The controls under their design names.
    struct Controls {
        QLabel *Label1, *Label2, *Label12, *Label4, *Label21, *Label11, *Label3, *Label15,
            *Label13, *Label14, *Label16, *Label9, *Label17, *Label10;
        ClickLabel *Label18;
        QLineEdit *Text1, *Text2, *Text14, *Text8, *Text11, *Text13, *Text10, *Text3, *Text5,
            *Text4, *Text6, *Text15, *Text16, *Text12, *Text7;
        QPlainTextEdit *Text9;
        QGroupBox *Frame2;
        QRadioButton *Option1, *Option2;
        QListWidget *List1;
        QPushButton *Command1, *Command5, *Command10, *Command4, *Command8, *Command9, *Command2,
            *Command3, *Command6, *Command7;
        QPushButton *cmdsurrep, *cmdaddrep, *cmdphorep, *cmdplarep, *cmddplrep, *cmdbplrep;
        QMenuBar *menuBar;
        QMenu *mnuhelp3;
    };
    const Controls &controls() const { return m_ui; }

protected:
    bool shortcut(int key) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void applyFocus(const IndividualForm &form);
    // The surname, the sex options and the foreign name box placed for the
    // religious/foreign name layout.
    void arrangeNameRows(const ForeignNameLayout &layout);
    // A key typed into Text14 in the Hebrew mode; true when it was taken.
    bool hebrewKey(QKeyEvent *event);

    QGridLayout *m_grid = nullptr;
    ForeignNameLayout m_layout;

    Controls m_ui{};
    QButtonGroup *m_sex = nullptr;
    unsigned m_focusRequest = ~0u;
};

} // namespace kinloft
