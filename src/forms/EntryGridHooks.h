#pragma once

class TF_EntryGrid5;

// The browse form's filter dialog and generic listing live in layers built on top of the
// form framework; the library registers their implementation here when it starts. Until
// one is registered the Filtro and Imprime buttons of a browse form do nothing.
class EntryGridHooks {
public:
    virtual ~EntryGridHooks() = default;

    // Runs the filter dialog on the form's MainTable with the criteria kept in its
    // Q_Criterio_Filtro2, and keeps the dialog's criteria when the user confirms.
    virtual void RunFilter(TF_EntryGrid5& form) = 0;
    // Prints the form's Grid, cxGridTV or cxGridBandTV (the first one set) as a listing.
    virtual void PrintListing(TF_EntryGrid5& form) = 0;

    // The hooks in use, or null. The registrant keeps ownership and registers null again
    // before it goes.
    static EntryGridHooks* Registered();
    static void Register(EntryGridHooks* hooks);
};
