#pragma once
// The file header form: the originator's name, address and telephone
// number written into the header of a saved family file. It has only an
// O.K. button; Escape and the window frame do not close it.

#include "core/userport.h"

#include <QDialog>

class QLineEdit;

namespace kinloft {

inline constexpr const char *kHeaderFormCaption = "Gedcom File Header Information";
inline constexpr const char *kHeaderNameLabel = "Originator's Name";
inline constexpr const char *kHeaderAddressLabel = "Address";
inline constexpr const char *kHeaderPhoneLabel = "Telephone No.";
inline constexpr const char *kOkButton = "O.K.";

class HeaderForm : public QDialog {
    Q_OBJECT
public:
    explicit HeaderForm(const HeaderTexts &current, QWidget *parent = nullptr);

    HeaderTexts texts() const;

public slots:
    void reject() override;

private:
    QLineEdit *m_name;
    QLineEdit *m_address;
    QLineEdit *m_phone;
};

} // namespace kinloft
