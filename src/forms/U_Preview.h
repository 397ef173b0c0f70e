#pragma once

#include "platform/ui/Form.h"

class QComboBox;
class TLabel;
class TMenuItem;
class TNumEdit;
class TPanel;
class TPopupMenu;
class TReportViewer;
class TSpeedButton;
class TToolBar;

namespace report {
class TReport;
}

// The library's modal print preview. The caller creates it, calls Execute with a report and
// releases it afterwards. The pages are generated when the page field first takes the focus,
// which happens as the window opens, so the report runs once per display.
//
// The page field drives the viewer from the keyboard: Page Up/Down scroll and cross to the
// neighbouring page at the top or bottom of a page, Ctrl+Home/End go to the first and last
// page, Home/End and the arrows scroll, Enter goes to the typed page.
class TF_Preview : public TForm {
    Q_OBJECT

public:
    explicit TF_Preview(QWidget* owner = nullptr);

    // Shows the report modally; returns when the window closes.
    void Execute(report::TReport* Report);

    TToolBar* ToolBar1;
    TSpeedButton* B_Sair;
    TSpeedButton* B_Imprime;
    TSpeedButton* B_SalvarPDF;
    QWidget* ToolButton7;
    TPanel* Panel4;
    TPanel* Panel2;
    TLabel* Label2;
    TSpeedButton* SpeedButton3;
    TSpeedButton* SpeedButton4;
    TNumEdit* NumEdit1;
    TSpeedButton* SpeedButton5;
    TSpeedButton* SpeedButton6;
    TPanel* Panel3;
    TLabel* Label3;
    QComboBox* AdrockComboBox1;
    TReportViewer* ppViewer1;
    TPanel* Panel1;
    TLabel* L_Status;

    TPopupMenu* PopupMenu1;
    TMenuItem* Imprime1;
    TMenuItem* SalvarPDF1;
    TMenuItem* N1;
    TMenuItem* Irparapgina1;
    TMenuItem* Zoom1;
    TMenuItem* N3;
    TMenuItem* Sair1;

protected:
    void FormShow() override;
    void FormDestroy() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    void NumEdit1Enter(QObject* Sender);
    void NumEdit1Exit(QObject* Sender);
    void NumEdit1KeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void ppViewer1PageChange(QObject* Sender);
    void ppViewer1StatusChange(QObject* Sender);
    void AdrockComboBox1Change(QObject* Sender);
    void B_ImprimeClick(QObject* Sender);
    void B_SalvarPDFClick(QObject* Sender);
    void B_SairClick(QObject* Sender);
    void Irparapgina1Click(QObject* Sender);
    void Zoom1Click(QObject* Sender);

private:
    void CreateToolBar();
    QWidget* CreatePageGroup();
    QWidget* CreateZoomGroup();
    void CreateStatusLine();
    void CreatePopupMenu();
    void BindHandlers();

    bool Executed = false;
};

extern TF_Preview* F_Preview;
