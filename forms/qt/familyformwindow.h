#pragma once
// The Family Form (Form4) on screen: it shows the engine's form state and
// gives back what its boxes and child list hold.

#include "forms/qt/formwindow.h"

class QMenuBar;
class QPushButton;

namespace kinloft {

class FamilyFormWindow : public FormWindowBase {
    Q_OBJECT
public:
    explicit FamilyFormWindow(QWidget *parent = nullptr);

    void load(const FamilyForm &form);
    void save(FamilyForm &form) const;

    struct Controls {
        QLabel *Label1, *Label8, *Label2, *Label3, *Label4, *Label5, *Label11, *Label6, *Label7;
        ClickLabel *Label9, *Label10;
        QLineEdit *Text3, *Text4, *Text1;
        QPlainTextEdit *Text5;
        QListWidget *List1;
        QPushButton *Command1, *Command4, *Command6, *Command7, *Command2, *Command3, *Command5,
            *Command8;
        QMenuBar *menuBar;
        QMenu *mnuhelpfamily;
    };
    const Controls &controls() const { return m_ui; }

protected:
    bool shortcut(int key) override;

private:
    void build();

    Controls m_ui{};
    unsigned m_focusRequest = ~0u;
};

} // namespace kinloft
