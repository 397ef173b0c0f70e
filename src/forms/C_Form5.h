#pragma once

#include "forms/C_Global_Form5.h"

class TMenuItem;
class TPopupMenu;
class TSpeedButton;

// The base of the simple screens: the template with an exit button, Esc to close and Enter
// to move to the next field. Sizeable, with a minimise but no maximise button, and key
// preview on, so the Enter rule sees every key first.
class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT

public:
    explicit TF_Single_Form5(QWidget* owner = nullptr);

    TSpeedButton* B_Sair;
    TPopupMenu* PopupMenu3;
    TMenuItem* Sair1;

    // Closes the form through the ordinary close request, so a derived form's close
    // handlers still run.
    virtual void B_SairClick(QObject* Sender);
    // Esc: clicks B_Sair, so it runs whatever the button runs in a derived form.
    void Sair1Click(QObject* Sender);

protected:
    // Lets the screen repaint before a derived form's slower set-up.
    void FormCreate() override;
    // Enter moves to the next control, except in a grid (next column) and in a memo.
    void FormKeyPress(QChar& key) override;
};
