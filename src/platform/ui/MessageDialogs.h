#pragma once

#include <QFlags>
#include <QString>
#include <functional>

// Every message box of the system goes through this service, so that tests can answer it.

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

enum TMsgDlgBtn {
    mbYes = 0x01,
    mbNo = 0x02,
    mbOK = 0x04,
    mbCancel = 0x08,
    mbAbort = 0x10,
    mbRetry = 0x20,
    mbIgnore = 0x40,
};
Q_DECLARE_FLAGS(TMsgDlgButtons, TMsgDlgBtn)
Q_DECLARE_OPERATORS_FOR_FLAGS(TMsgDlgButtons)

// Flags and answers of Application->MessageBox. The answers equal the modal results of the
// same buttons (IDOK == mrOk, IDYES == mrYes, ...).
inline constexpr int MB_OK = 0x00;
inline constexpr int MB_OKCANCEL = 0x01;
inline constexpr int MB_YESNOCANCEL = 0x03;
inline constexpr int MB_YESNO = 0x04;
inline constexpr int MB_ICONERROR = 0x10;
inline constexpr int MB_ICONQUESTION = 0x20;
inline constexpr int MB_ICONWARNING = 0x30;
inline constexpr int MB_ICONINFORMATION = 0x40;
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// One message box as the user would see it.
struct TMessageRequest {
    QString Text;
    QString Caption;
    TMsgDlgType Type = mtCustom;
    TMsgDlgButtons Buttons;
};

// Shows the text with the icon and the caption of its type ("Aviso", "Erro", "Informação",
// "Confirmação"; the application's title for mtCustom) and returns the modal result of the
// button pressed.
int MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons);
// The text in a plain box with an OK button, captioned with the application's title.
void ShowMessage(const QString& text);
// The box behind Application->MessageBox.
int ShowMessageBox(const QString& text, const QString& caption, int flags);

// The one place every box goes through: a modal QMessageBox, or the installed script.
int ShowMessageRequest(const TMessageRequest& request);

// A script answers each box with a modal result instead of showing it. Installing an empty
// one restores the real boxes; the call returns the script it replaces.
using MessageScript = std::function<int(const TMessageRequest& request)>;
MessageScript InstallMessageScript(MessageScript script);
