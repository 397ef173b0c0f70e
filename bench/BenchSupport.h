#pragma once

// What the screen and report benchmarks share: the form tests' vehicle database and the heap
// figure they report.

#include "forms/support/FormsDatabase.h"

#include <malloc.h>

// The one database of the run, holding `vehicles` rows (refilled when a case asks for
// another count).
inline FormsDatabase& BenchVehicleDatabase(int vehicles) {
    static FormsDatabase* database = new FormsDatabase;
    static int filled = -1;
    if (filled != vehicles) {
        database->fillVehicles(vehicles);
        filled = vehicles;
    }
    return *database;
}

// The heap memory the process holds, in kilobytes. Unlike the resident size it goes down
// again when memory is freed, so the difference around an open form is what the form holds.
inline double HeapKilobytesInUse() { return double(mallinfo2().uordblks) / 1024.0; }
