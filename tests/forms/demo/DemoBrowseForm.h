#pragma once

#include "forms/C_EntryGrid5.h"

class TDBGrid;

// A small list screen over the form tests' vehicle table: the browse form with the vehicle
// query and its update statements, and a grid whose title click sorts the list.
class DemoBrowseForm : public TF_EntryGrid5 {
    Q_OBJECT

public:
    explicit DemoBrowseForm(QWidget* owner = nullptr);

    TDBGrid* DBGrid1;
};
