#pragma once

#include "forms/ToolBarStrip.h"
#include "platform/ui/Form.h"

class QVBoxLayout;

// The visual template of the framework's simple screens: a fixed-size, centred window with
// the white tool-bar strip at the top and nothing else. The form's layout holds the strip;
// a derived form adds its controls below it with ClientLayout().
class TF_Global_Form5 : public TForm {
    Q_OBJECT

public:
    explicit TF_Global_Form5(QWidget* owner = nullptr);

    TPanel* Panel_ToolBar;
    TBevel* Bevel_Panel;
    TPanel* Panel_TopToolBar;
    TToolBar* ToolBar1;
    QWidget* Panel_Separator_1;

    QVBoxLayout* ClientLayout() const { return clientLayout_; }

private:
    QVBoxLayout* clientLayout_;
};
