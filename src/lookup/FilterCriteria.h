#pragma once

#include "platform/core/Exception.h"

#include <QString>

class TDataSet;

// One row of the filter criteria, as the user typed it.
struct FilterCriterion {
    QString Conector;  // "E" or "OU"
    QString Campo;     // a field of the filtered query
    QString Operador;  // one of the operator items of the filter dialog
    QString Valor1;
    QString Valor2;    // "ENTRE" only
};

// A criterion the filter dialog refuses: an unknown connector or operator, a number or list
// that is not one, a value holding a control character or a clause marker.
class ERefusedCriterion : public Exception {
public:
    using Exception::Exception;
};

// A value of a date field that does not read as a date in the short date format.
class EInvalidCriterionDate : public Exception {
public:
    using Exception::Exception;
};

// The operator items, in the order the operator selector lists them.
const QStringList& FilterOperators();

// The WHERE line of one criterion against the fields of `table`: the connector word (none for
// the first criterion), two blanks, the field as a quoted identifier, the operator's SQL and
// its value text. What the user typed reaches the text only as a quoted literal with its
// quotes doubled (LIKE patterns with their wildcards escaped), a date, or a number or list of
// numbers and quoted texts that was checked to be one.
//
// Raises ERefusedCriterion or EInvalidCriterionDate as above, and the dataset's field-not-found
// error for a field `table` does not have.
QString CriterionLine(const FilterCriterion& criterion, bool first, const TDataSet& table);
